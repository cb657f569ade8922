#pragma once

#include "tools/art/Painter.h"
#include "tools/art/TileBody.h"

namespace jw::art {

// Cartoon farm pictures, each drawn to fill `box` (square-ish) and centred in it.
void DrawHorse(cairo_t* cr, const Box& box);
void DrawCow(cairo_t* cr, const Box& box);
void DrawPig(cairo_t* cr, const Box& box);
void DrawBull(cairo_t* cr, const Box& box);
void DrawRabbit(cairo_t* cr, const Box& box);
void DrawGoat(cairo_t* cr, const Box& box);
void DrawDuck(cairo_t* cr, const Box& box);
void DrawSheep(cairo_t* cr, const Box& box);
void DrawTurkey(cairo_t* cr, const Box& box);
void DrawRooster(cairo_t* cr, const Box& box);
void DrawHen(cairo_t* cr, const Box& box);
void DrawChick(cairo_t* cr, const Box& box);
void DrawTractor(cairo_t* cr, const Box& box);
// The grown farmer wears a moustache; the farmer boy of the tutorial does not.
void DrawFarmer(cairo_t* cr, const Box& box, bool grownUp = true);
void DrawWindmill(cairo_t* cr, const Box& box);
void DrawBarn(cairo_t* cr, const Box& box);
// The four dogs and the four cats, told apart by coat: 0 to 3.
void DrawDog(cairo_t* cr, const Box& box, int breed);
void DrawCat(cairo_t* cr, const Box& box, int coat);
void DrawCorn(cairo_t* cr, double cx, double cy, double length, double angle);
void DrawEgg(cairo_t* cr, double cx, double cy, double height, Color shell);

}  // namespace jw::art

/*
 * Draws pictures, triangles, rectangles and text with SDL into a frame texture, or straight into a
 * window that keeps its pixels, and brings the result to the display. A frame goes from
 * BeginFrame, or one or more BeginFrameIn calls for single areas, through the drawing calls to
 * EndFrame. Handles are indexes into one table of pictures; a PNG is decoded only when it is
 * drawn, at about the size needed, and text runs are cached as white textures made from the
 * layouts of Fonts. A second texture, kept_, holds pixels that DrawKept copies into a frame. The
 * drawing calls share one SDL renderer and one clip stack, so each sets the blend mode, colour or
 * tint it depends on.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw {

namespace {

// Distinct text pieces kept as textures before the cache starts afresh.
constexpr size_t kRunTextureLimit = 512;
// A picture drawn at most this share of its own size is decoded at the size drawn.
constexpr float kShrinkBelow = 0.8f;

// The size a PNG file names in its header, without decoding it; nullopt for other files.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    // The first 24 bytes are enough: 8 of signature, 4 of chunk length, the chunk name "IHDR" at
    // 12, the width at 16 and the height at 20. A shorter file fails the read and counts as not a
    // PNG.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header) || !std::equal(header + 12, header + 16, "IHDR"))
        return std::nullopt;
    // PNG numbers have their highest byte first: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    auto word = [&](int at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                header[at + 3]);
    };
    // A size with its top bit set comes out negative here and is refused with zero. LoadTexture
    // takes a width above 0 as the sign that a picture is usable.
    if (word(16) <= 0 || word(20) <= 0) return std::nullopt;
    return std::pair{word(16), word(20)};
}

// `picture` smoothed down to `width` x `height`; the original is freed.
SDL_Surface* Shrunk(SDL_Surface* picture, int width, int height) {
    // SDL's linear stretch works only between 32-bit surfaces of one format, so the picture is
    // converted first, whatever its file held.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* small =
        argb ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    bool shrunk = small && SDL_SoftStretchLinear(argb, nullptr, small, nullptr) == 0;
    // Freeing a null surface does nothing, so the paths where the conversion or the creation
    // failed come through here too.
    SDL_FreeSurface(argb);
    // On failure the untouched original goes back at its full size. The caller therefore frees
    // just the surface it gets, and must read the size from that surface instead of assuming the
    // one it asked for.
    if (!shrunk) {
        SDL_FreeSurface(small);
        return picture;
    }
    SDL_FreeSurface(picture);
    return small;
}

Uint8 ToByte(float value) {
    // Values outside 0 to 1 are clamped before scaling, as they would wrap around in a byte.
    // Rounding makes 0.5 into 128, from 127.5.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_FRect ToSdl(Rect r) {
    return {r.x, r.y, r.w, r.h};
}

// The whole pixels `area` touches.
SDL_Rect WholePixels(Rect area) {
    // Both edges are rounded outwards and the width is taken from them. With x = 10.9 and w = 5.2
    // the edges are 10 and 17, so the width is 7; rounding up the width alone would give 6 and
    // lose the last column.
    int left = static_cast<int>(std::floor(area.x));
    int top = static_cast<int>(std::floor(area.y));
    return {left, top, static_cast<int>(std::ceil(area.x + area.w)) - left,
            static_cast<int>(std::ceil(area.y + area.h)) - top};
}

void Tint(SDL_Texture* texture, Color color) {
    // SDL keeps these on the texture until they are set again, and textures are shared between
    // draws, so the tint has to be set before each draw.
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

// An SDL stream that appends what is written to a string, so that a PNG can go through the atomic writer.
SDL_RWops* StringWriter(std::string& bytes) {
    // The stream only points at `bytes`, which must outlive it. The callbacks capture nothing, as
    // SDL takes plain function pointers; they reach the string through data1.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Writes only append, so the current position is the end as well, and a zero seek from either
    // of them answers with the size.
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // Only asking where the end is can be answered; the PNG writer never moves back.
        return (offset == 0 && whence != RW_SEEK_SET) ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of items written, not of bytes; a smaller number would count as a
    // failed write.
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the string stays with whoever passed it in.
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// Whether the window's X server lets OpenGL draw on a graphics card (DRI, or NVIDIA's own). Other displays
// count as having it, as do the SDLs without X11 (the browser's).
bool DirectRendering([[maybe_unused]] SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller was built with, and
    // refuses the call when it is not filled in.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL has loaded Xlib already; the game does not link it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only when the library is in the process already. Without one the
    // server cannot be asked, and the display counts as having direct rendering.
    if (!xlib) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    // Starts true when the query function is not found, for the same reason. Otherwise one
    // extension of the three is enough.
    bool direct = !query;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(info.info.x11.display, extension, &opcode, &event, &error)) direct = true;
    }
    // Even with RTLD_NOLOAD dlopen adds a reference, which this gives back; SDL's own reference
    // keeps the library loaded.
    dlclose(xlib);
    return direct;
#else
    return true;
#endif
}

// Whether the window keeps what was drawn in it after it was shown. Only a browser's WebGL canvas can be
// asked to (its context's preserveDrawingBuffer); a desktop window's back buffer is undefined after a swap.
bool WindowKeepsPixels(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    SDL_RendererInfo info;
    EmscriptenWebGLContextAttributes attributes;
    // The renderer's flags are tested first, since only an accelerated renderer draws through a
    // WebGL context that can be asked. Any failed step answers false, which leads to a frame
    // texture.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
           emscripten_webgl_get_context_attributes(emscripten_webgl_get_current_context(), &attributes) ==
               EMSCRIPTEN_RESULT_SUCCESS &&
           attributes.preserveDrawingBuffer;
#else
    (void)renderer;
    return false;
#endif
}

// Without direct rendering (a virtual or remote X server) OpenGL is rasterised in software by Mesa, which
// brings a compiler and a thread a core: far more memory and CPU than SDL's own software renderer, so that
// one draws there. SDL_RENDER_DRIVER chooses otherwise.
Uint32 RendererFlags(SDL_Window* window) {
    // Both choices ask for target textures, because the frame and the kept pixels are textures
    // that are drawn into.
    constexpr Uint32 kSoftware = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    constexpr Uint32 kAccelerated =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    // The hint can come from the environment too. Only the exact name "software" gives the
    // software flags; any other name gives the accelerated ones.
    if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return std::string_view(chosen) == "software" ? kSoftware : kAccelerated;
    return DirectRendering(window) ? kAccelerated : kSoftware;
}

}  // namespace

// When no renderer can be made, renderer_ stays null and the reason is in the log. Nothing is
// thrown, so the caller has to ask ready() before using the object.
SdlRenderer::SdlRenderer(SDL_Window* window, PackedData& packed) : packed_(packed), fonts_(packed) {
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = RendererFlags(window);
    // The hint has to be set before the renderer is created, because a software renderer takes the
    // window's surface at once and SDL reads the hint when it makes that surface.
    if (flags & SDL_RENDERER_SOFTWARE) {
        DebugLog("No direct rendering on this display: drawing in software");
        // The window's own pixels, not a texture of an OpenGL context (SDL would open one just to ask).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    // The second try drops the demands for vsync and target textures, so it also serves when the
    // first try was for software already.
    if (!renderer_) {
        DebugLog(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        DebugLog(std::string("No renderer for the window: ") + SDL_GetError());
        return;
    }
    int width = 0;
    int height = 0;
    // The size is in renderer pixels, which on a high-density screen are more than the window's
    // points.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    size_ = {static_cast<float>(width), static_cast<float>(height)};
    // Must be known before CreateFrame, which makes no texture for a window that keeps its pixels.
    drawsInWindow_ = WindowKeepsPixels(renderer_);
    if (drawsInWindow_) DebugLog("The window keeps its pixels: drawing in it without a frame texture");
    // The software renderer's window is the window's own surface, which keeps its pixels between frames: a
    // frame copies only the areas it drew into it, and only those are sent to the display.
    SDL_RendererInfo info;
    // The flags are those of the renderer SDL really made, so one reached by the second try is
    // recognised too. Setting window_ makes EndFrame send single areas instead of presenting the
    // whole window.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) window_ = window;
    CreateFrame();
}

SdlRenderer::SdlRenderer(Vec2 size, PackedData& packed) : packed_(packed), size_(size), fonts_(packed) {
    IMG_Init(IMG_INIT_PNG);
    // The renderer draws into this surface, so it needs no window. Each side is at least 1, as for
    // the frame texture.
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(size.x)),
                                       std::max(1, static_cast<int>(size.y)), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        DebugLog(std::string("No software renderer: ") + SDL_GetError());
        return;
    }
    CreateFrame();
}

// The order matters: destroying a renderer also ends its textures, so they go before it, and the
// surface a software renderer draws into goes last.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : runTextures_) SDL_DestroyTexture(entry.texture);
    for (auto& loaded : textures_) Forget(loaded);
    if (frame_) SDL_DestroyTexture(frame_);
    if (kept_) SDL_DestroyTexture(kept_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Replaces the frame texture by one of the present size_. The old pixels are lost and the new ones
// undefined, so the whole frame must be drawn before single areas can be redrawn again.
void SdlRenderer::CreateFrame() {
    if (drawsInWindow_) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          std::max(1, static_cast<int>(size_.x)), std::max(1, static_cast<int>(size_.y)));
    if (!frame_) {
        DebugLog(std::string("No frame texture: ") + SDL_GetError());
        return;
    }
    // The frame replaces the window's pixels; its own alpha must not blend them.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
}

void SdlRenderer::Resize(Vec2 pixels) {
    // A size below one pixel, such as a window without an area may report, leaves everything as it
    // was. An unchanged size returns too, which spares the pixels already drawn.
    if (pixels.x < 1 || pixels.y < 1 || pixels == size_) return;
    size_ = pixels;
    // The kept pixels were made for the old size. BeginKeptIn creates the texture again when it is
    // next needed.
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    if (renderer_) CreateFrame();
}

// Starts a frame that is drawn completely. Its one whole-frame entry replaces the areas gathered
// in shown_, since it covers them all.
void SdlRenderer::BeginFrame(Color clearColor) {
    if (!ready()) return;
    // The target is switched before the clip is set, because the switch itself changes which clip
    // SDL applies. A null frame_ means the window itself.
    SDL_SetRenderTarget(renderer_, frame_);
    shown_.assign(1, SDL_Rect{0, 0, static_cast<int>(size_.x), static_cast<int>(size_.y)});
    clips_.clear();
    // The number of clips at the bottom of the stack that PopClip must leave: none here, one after
    // BeginIn.
    frameClips_ = 0;
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The alpha is fixed at 255, so the frame starts opaque whatever the clear colour's own alpha
    // is.
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    SDL_RenderClear(renderer_);
}

// Redraws one area over the last frame's pixels. The areas add up in shown_, so several calls may
// come before one EndFrame.
void SdlRenderer::BeginFrameIn(Color clearColor, Rect area) {
    if (!ready()) return;
    SDL_SetRenderTarget(renderer_, frame_);
    shown_.push_back(WholePixels(area));
    BeginIn(clearColor, area);
}

// Sends the following drawing to kept_ instead of the frame, until BeginFrame or BeginFrameIn sets
// the target back. The area is not added to shown_, as nothing of it is seen before DrawKept
// copies it. False means that the target was left alone.
bool SdlRenderer::BeginKeptIn(Color clearColor, Rect area) {
    if (!ready()) return false;
    // A new texture's pixels are undefined, so only areas drawn since it was made may be copied
    // from it.
    if (!kept_) {
        kept_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(1, static_cast<int>(size_.x)), std::max(1, static_cast<int>(size_.y)));
        if (!kept_) return false;
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, kept_);
    BeginIn(clearColor, area);
    return true;
}

void SdlRenderer::DrawKept(Rect area) {
    if (!Drawable() || !kept_) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // A texture cannot be copied onto itself, so while kept_ is the one being drawn there is
    // nothing to do.
    if (target == kept_) return;
    // Pixel for pixel and without blending, so the frame's pixels are the kept ones exactly.
    SDL_Rect pixels = WholePixels(area);
    SDL_RenderCopy(renderer_, kept_, &pixels, &pixels);
}

// The common part of BeginFrameIn and BeginKeptIn, called after the target is set. The area
// becomes the lowest clip, and with frameClips_ at 1 a surplus PopClip cannot open the drawing
// beyond it.
void SdlRenderer::BeginIn(Color clearColor, Rect area) {
    clips_.assign(1, area);
    frameClips_ = 1;
    ApplyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    // Clearing ignores the clip rectangle, filling does not.
    SDL_FRect target = ToSdl(area);
    SDL_RenderFillRectF(renderer_, &target);
}

void SdlRenderer::EndFrame() {
    if (!ready()) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A software window gets only the areas drawn. Any other renderer gets the whole frame, since
    // after a present the pixels of its back buffer cannot be relied on.
    if (window_ && frame_) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const SDL_Rect window{0, 0, width, height};
        size_t inside = 0;
        // Cuts the areas to the window and packs them at the front of the same vector. Of three
        // areas with the second outside, the third lands in slot 1 and `inside` ends at 2. Each
        // area is copied before its slot can be written, and `inside` never passes the one being
        // read.
        for (const SDL_Rect area : shown_)
            if (SDL_IntersectRect(&area, &window, &shown_[inside])) {
                SDL_RenderCopy(renderer_, frame_, &shown_[inside], &shown_[inside]);
                ++inside;
            }
        // SDL queues draw calls. Without the flush the copies might not be in the window's surface
        // yet when its areas are sent.
        SDL_RenderFlush(renderer_);
        if (inside > 0) SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(inside));
    } else {
        if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    shown_.clear();
}

// An id is an index into textures_, so entries must never be removed or reordered while handles
// are in use. A failed path is remembered as -1, which spares a second search and a second log
// line.
TextureHandle SdlRenderer::LoadTexture(std::string_view resourcePath) {
    std::string key(resourcePath);
    auto known = textureIds_.find(key);
    int id = -1;
    if (known != textureIds_.end()) {
        id = known->second;
    } else {
        auto file = packed_.FindResource(resourcePath);
        LoadedTexture loaded{key, file.value_or(""), nullptr, 0, 0, 0, 0};
        if (auto size = file ? PngSize(*file) : std::nullopt) {
            std::tie(loaded.width, loaded.height) = *size;
        } else if (file && Decoded(loaded, 0, 0)) {
            // Not a PNG: decoded now to learn its size.
            SDL_QueryTexture(loaded.texture, nullptr, nullptr, &loaded.width, &loaded.height);
        }
        // The width was set by the PNG header or by the decoded texture; if it is still 0, neither
        // way worked.
        if (loaded.width > 0) {
            id = static_cast<int>(textures_.size());
            textures_.push_back(std::move(loaded));
        } else {
            DebugLog("Picture " + key +
                     (file ? " cannot be loaded: " + std::string(IMG_GetError()) : " not found"));
        }
        textureIds_[key] = id;
    }
    if (id < 0) return {};
    // The handle carries the picture's own size, not the size it happens to be decoded at.
    return {id, textures_[static_cast<size_t>(id)].width, textures_[static_cast<size_t>(id)].height};
}

SDL_Texture* SdlRenderer::Decoded(LoadedTexture& loaded, int width, int height) {
    // Both sides must be small enough for a shrunk decode. A 100 x 100 picture drawn at 50 x 50 is
    // shrunk, but at 50 x 90 it is decoded whole, as 90 is above 80. A width or height of 0 asks
    // for the whole size outright.
    bool wholeSize = width <= 0 || height <= 0 || width > loaded.width * kShrinkBelow ||
                     height > loaded.height * kShrinkBelow;
    // A texture at least as large as needed is used again. A picture 400 wide that was decoded at
    // 100 serves a draw at 90, while a draw at 150 goes on to decode it whole.
    if (loaded.texture && loaded.decodedWidth >= (wholeSize ? loaded.width : width) &&
        loaded.decodedHeight >= (wholeSize ? loaded.height : height))
        return loaded.texture;
    // Drawn larger than decoded: from now on at its own size, so a growing picture is decoded once more only.
    if (loaded.texture) wholeSize = true;
    SDL_Surface* picture = renderer_ ? IMG_Load(loaded.file.c_str()) : nullptr;
    if (!picture) {
        DebugLog("Picture " + loaded.path + " cannot be loaded: " + IMG_GetError());
        // If there is an earlier, smaller texture it is still drawn; otherwise this is null and
        // the callers skip the draw.
        return loaded.texture;
    }
    if (!wholeSize) picture = Shrunk(picture, width, height);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
    if (texture) {
        // The old texture goes only once the new one exists, so a failure here loses nothing. The
        // count rises because pixels that callers may have drawn from have been replaced.
        if (loaded.texture) {
            SDL_DestroyTexture(loaded.texture);
            ++loaded.decodes;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        loaded.texture = texture;
        // Taken from the surface and not from the size asked for, since Shrunk may have handed
        // back the full picture.
        loaded.decodedWidth = picture->w;
        loaded.decodedHeight = picture->h;
    }
    SDL_FreeSurface(picture);
    return loaded.texture;
}

// Lets a caller see that a picture's texture was replaced or released since it last looked. The
// first decode does not change the number, and an invalid handle gives 0.
int SdlRenderer::DecodedVersion(TextureHandle handle) const {
    return handle.valid() && static_cast<size_t>(handle.id) < textures_.size()
               ? textures_[static_cast<size_t>(handle.id)].decodes
               : 0;
}

void SdlRenderer::Forget(LoadedTexture& loaded) {
    // Decoded again when next drawn, perhaps at another size.
    if (loaded.texture) ++loaded.decodes;
    if (loaded.texture) SDL_DestroyTexture(loaded.texture);
    loaded.texture = nullptr;
    loaded.decodedWidth = loaded.decodedHeight = 0;
}

// Frees the textures but keeps the table, so handles and their sizes stay valid and each picture
// comes back from its file when next drawn.
void SdlRenderer::ReleasePictures() {
    for (auto& loaded : textures_) Forget(loaded);
    for (auto& [key, entry] : runTextures_) SDL_DestroyTexture(entry.texture);
    runTextures_.clear();
}

void SdlRenderer::DrawTexture(TextureHandle handle, Rect destination, Color tint, const NineSlice* slice,
                              float rotationDegrees) {
    if (!Drawable() || !handle.valid() || static_cast<size_t>(handle.id) >= textures_.size()) return;
    LoadedTexture& loaded = textures_[static_cast<size_t>(handle.id)];
    // Only an upright, unsliced picture may be decoded small. The borders of a slice are measured
    // in the picture's own pixels, so slicing needs it whole.
    bool plain = !slice && rotationDegrees == 0;
    SDL_Texture* texture = plain ? Decoded(loaded, static_cast<int>(std::ceil(std::abs(destination.w))),
                                           static_cast<int>(std::ceil(std::abs(destination.h))))
                                 : Decoded(loaded, 0, 0);
    if (!texture) return;
    Tint(texture, tint);
    if (slice) {
        DrawSliced(loaded, destination, *slice);
        return;
    }
    SDL_FRect target = ToSdl(destination);
    // A null centre turns the picture about the middle of its target, clockwise in degrees.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, rotationDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::DrawSliced(const LoadedTexture& loaded, Rect destination, const NineSlice& slice) {
    auto width = static_cast<float>(loaded.width);
    auto height = static_cast<float>(loaded.height);
    // The left and top borders are served first and the opposite ones get what remains: in a
    // picture 10 wide, borders of 8 and 5 become 8 and 2, so the bands never overlap.
    float left = std::clamp(slice.left, 0.0f, width);
    float right = std::clamp(slice.right, 0.0f, width - left);
    float top = std::clamp(slice.top, 0.0f, height);
    float bottom = std::clamp(slice.bottom, 0.0f, height - top);
    // Corners keep their size, unless the rectangle is too small for them: then all shrink alike.
    float shrink = 1;
    // Borders of 20 and 20 in a target 30 wide give 30 / 40 = 0.75, so each is drawn 15 wide and
    // the middle gets nothing. The smaller factor of the two directions is used for both, which
    // keeps the corners' proportions.
    if (left + right > destination.w) shrink = std::min(shrink, destination.w / (left + right));
    if (top + bottom > destination.h) shrink = std::min(shrink, destination.h / (top + bottom));
    const float sourceX[] = {0, left, width - right, width};
    const float sourceY[] = {0, top, height - bottom, height};
    // The pieces meet on whole pixels, so no seam of the background shows between them at any scale.
    const float targetX[] = {std::round(destination.x), std::round(destination.x + left * shrink),
                             std::round(destination.x + destination.w - right * shrink),
                             std::round(destination.x + destination.w)};
    const float targetY[] = {std::round(destination.y), std::round(destination.y + top * shrink),
                             std::round(destination.y + destination.h - bottom * shrink),
                             std::round(destination.y + destination.h)};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            SDL_Rect source{static_cast<int>(sourceX[column]), static_cast<int>(sourceY[row]),
                            static_cast<int>(sourceX[column + 1] - sourceX[column]),
                            static_cast<int>(sourceY[row + 1] - sourceY[row])};
            SDL_FRect target{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                             targetY[row + 1] - targetY[row]};
            // Bands without width or height are normal, for example where a border is 0 or the
            // middle was squeezed out.
            if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) continue;
            SDL_RenderCopyF(renderer_, loaded.texture, &source, &target);
        }
}

void SdlRenderer::DrawTriangles(TextureHandle handle, std::span<const Vertex> vertices) {
    if (!Drawable() || vertices.size() < 3) return;
    SDL_Texture* texture = nullptr;
    // Without a valid handle the texture stays null and the triangles are filled with their vertex
    // colours alone.
    if (handle.valid() && static_cast<size_t>(handle.id) < textures_.size()) {
        // Triangles sample the picture without smoothing, so it is shrunk first to about the size it covers.
        float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
        for (const Vertex& vertex : vertices) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            top = std::min(top, vertex.position.y);
            bottom = std::max(bottom, vertex.position.y);
        }
        texture =
            Decoded(textures_[static_cast<size_t>(handle.id)], static_cast<int>(std::ceil(right - left)),
                    static_cast<int>(std::ceil(bottom - top)));
        if (!texture) return;
        // The vertex colours do the tinting here. White clears the tint that an earlier
        // DrawTexture may have left on the shared texture.
        Tint(texture, Color::White());
    }
    triangles_.clear();
    for (const Vertex& vertex : vertices) {
        triangles_.push_back(
            {{vertex.position.x, vertex.position.y},
             {ToByte(vertex.color.r), ToByte(vertex.color.g), ToByte(vertex.color.b), ToByte(vertex.color.a)},
             // SDL refuses a whole call for a point a rounding error outside the picture.
             {std::clamp(vertex.uv.x, 0.0f, 1.0f), std::clamp(vertex.uv.y, 0.0f, 1.0f)}});
    }
    // This mode counts for triangles without a texture; with one, SDL uses the blend mode Decoded
    // gave the texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Only whole triangles are passed on: of 8 vertices, 8 / 3 * 3 = 6 are drawn.
    SDL_RenderGeometry(renderer_, texture, triangles_.data(), static_cast<int>(triangles_.size() / 3 * 3),
                       nullptr, 0);
}

void SdlRenderer::FillRect(Rect area, Color color) {
    if (!Drawable() || color.a <= 0) return;
    // Set on every call, because beginning a frame leaves the renderer in the mode without
    // blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_FRect target = ToSdl(area);
    SDL_RenderFillRectF(renderer_, &target);
}

void SdlRenderer::DrawRectOutline(Rect area, Color color, float thickness) {
    // Half of the shorter side is the limit, so opposite bars cannot overlap: a 10 x 4 area with
    // thickness 3 gets an edge of 2. The side bars run only between the top and bottom ones, so a
    // translucent colour is not blended twice in the corners.
    float edge = std::min({thickness, area.w / 2, area.h / 2});
    if (edge <= 0) return;
    FillRect({area.x, area.y, area.w, edge}, color);
    FillRect({area.x, area.y + area.h - edge, area.w, edge}, color);
    FillRect({area.x, area.y + edge, edge, area.h - 2 * edge}, color);
    FillRect({area.x + area.w - edge, area.y + edge, edge, area.h - 2 * edge}, color);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    // The rounding and the wrap rule must match DrawText, or the measured size would differ from
    // the drawn one. The width is at least 1 because LayOut takes 0 or less as no wrapping.
    int pixels = static_cast<int>(std::lround(style.size));
    return fonts_.LayOut(utf8, pixels, style.bold, style.wrap ? std::max(1.0f, wrapWidth) : 0).size;
}

SDL_Texture* SdlRenderer::RunTexture(size_t face, int pixelSize, bool bold, const std::string& text,
                                     int& width, int& height) {
    // Drawn white once and tinted when drawn, so every colour of a text shares one texture.
    std::string key = std::to_string(face) + "/" + std::to_string(pixelSize) + (bold ? "b" : "r") + text;
    // Bold "Play" in face 2 at 24 pixels has the key "2/24bPlay". The letter also ends the size,
    // so text that starts with digits cannot be taken for part of it.
    auto found = runTextures_.find(key);
    if (found == runTextures_.end()) {
        // The whole cache is emptied at the limit, with no order of use to keep; runs still in use
        // are rendered again as they are drawn.
        if (runTextures_.size() >= kRunTextureLimit) {
            for (auto& [unused, entry] : runTextures_) SDL_DestroyTexture(entry.texture);
            runTextures_.clear();
        }
        RunTextureEntry entry;
        TTF_Font* font = fonts_.Face(face, pixelSize, bold);
        SDL_Surface* glyphs =
            font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (glyphs) {
            entry = {SDL_CreateTextureFromSurface(renderer_, glyphs), glyphs->w, glyphs->h};
            SDL_FreeSurface(glyphs);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        // Stored even when no glyphs came out, so a run that cannot be rendered is not tried again
        // on each frame.
        found = runTextures_.emplace(key, entry).first;
    }
    width = found->second.width;
    height = found->second.height;
    return found->second.texture;
}

void SdlRenderer::DrawText(std::string_view utf8, Rect box, const TextStyle& style) {
    if (!Drawable() || utf8.empty() || style.color.a <= 0) return;
    int pixels = static_cast<int>(std::lround(style.size));
    const TextLayout& layout =
        fonts_.LayOut(utf8, pixels, style.bold, style.wrap ? std::max(1.0f, box.w) : 0);
    float y = box.y;
    // Text 40 high in a box of 100 moves down by 30. When the text is the taller one the offset is
    // negative, and it stands out equally above and below.
    if (style.vertical == VerticalAlign::Middle) y += (box.h - layout.size.y) / 2;
    if (style.vertical == VerticalAlign::Bottom) y += box.h - layout.size.y;
    for (const TextLine& line : layout.lines) {
        float x = box.x;
        if (style.horizontal == HorizontalAlign::Center) x += (box.w - line.width) / 2;
        if (style.horizontal == HorizontalAlign::Right) x += box.w - line.width;
        for (const TextRun& run : line.runs) {
            int width = 0;
            int height = 0;
            SDL_Texture* texture = RunTexture(run.face, pixels, style.bold, run.text, width, height);
            TTF_Font* font = fonts_.Face(run.face, pixels, style.bold);
            // A run that cannot be drawn leaves a gap; the others keep their places, as run.x
            // comes from the layout.
            if (!texture || !font) continue;
            Tint(texture, style.color);
            // Puts faces of different heights on one baseline: in a line with an ascent of 30, a
            // run whose font has 24 starts 6 pixels lower.
            float baseline = line.ascent - static_cast<float>(TTF_FontAscent(font));
            // Whole-pixel positions and the texture's own size copy the glyphs one to one, so they
            // are not blurred by resampling.
            SDL_FRect target{std::round(x + run.x), std::round(y + baseline), static_cast<float>(width),
                             static_cast<float>(height)};
            SDL_RenderCopyF(renderer_, texture, nullptr, &target);
        }
        y += line.height;
    }
}

void SdlRenderer::PushClip(Rect area) {
    // Each clip is cut to the one around it, so a nested clip can only narrow the drawing area,
    // and the top of the stack alone says what is visible.
    clips_.push_back(clips_.empty() ? area : clips_.back().Intersect(area));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // The clips up to frameClips_ belong to the frame, so a pop without a matching push leaves
    // them in place.
    if (clips_.size() > frameClips_) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    SDL_Rect area = WholePixels(clip);
    // Not every SDL renderer takes an empty clip rectangle as an empty clip (it can read as no clipping), so
    // under an empty clip nothing is drawn at all.
    clipEmpty_ = clip.w <= 0 || clip.h <= 0;
    // Under an empty clip SDL keeps its former rectangle; the next push, pop or begin that leaves
    // a clip with an area sets it anew.
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &area);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!ready()) return false;
    int width = static_cast<int>(size_.x);
    int height = static_cast<int>(size_.y);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) return false;
    // The target is put back after reading, so a screenshot may be taken in the middle of a frame
    // without sending the rest of its drawing elsewhere.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    std::string png;
    // The 1 makes SDL_image close the stream, which frees it. The PNG is built in memory first, so
    // a failed encoding never touches a file already at that path.
    bool encoded = read && IMG_SavePNG_RW(pixels, StringWriter(png), 1) == 0;
    SDL_FreeSurface(pixels);
    if (!encoded) {
        DebugLog("Screenshot " + file.string() + " failed: " + SDL_GetError());
        return false;
    }
    return WriteFileAtomically(file, png);
}

}  // namespace jw

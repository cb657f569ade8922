#pragma once

#include "platform/Component.h"
#include "platform/SettingsStore.h"

namespace jw {

class Button;
class GameObject;
class Text;

// The play options of the pause menu, each an on/off switch stored in the settings store at once: winnable
// deals ("WinnableDeals", on by default; always on in the weekly tournament, where its switch cannot be
// used), the notice that no winning line is left ("NoWinningLineOn", on), the count of moves left
// ("MovesLeftOn", off), the high-contrast tile set ("HighContrastTiles", off) and the dark table
// ("DarkTable", off). The last two change the board at once; winnable deals apply from the next deal.
class PlayOptionsCanvas : public Component {
  public:
    // Screen data, set right after the component is added.
    GameObject* Panel = nullptr;
    Button* WinnableDealsButton = nullptr;
    Text* WinnableDealsState = nullptr;
    Text* NoWinningLineState = nullptr;
    Text* MovesLeftState = nullptr;
    Text* HighContrastState = nullptr;
    Text* DarkTableState = nullptr;

    void Start() override;
    void Update(float deltaSeconds) override;

    void OptionsButton_Pressed();
    void CloseButton_Pressed();
    void WinnableDeals_Pressed();
    void NoWinningLine_Pressed();
    void MovesLeft_Pressed();
    void HighContrast_Pressed();
    void DarkTable_Pressed();

    bool Open() const;

  private:
    struct Option {
        const IntSetting& key;
        Text* PlayOptionsCanvas::*state;
    };
    static const Option kOptions[5];

    void Toggle(const Option& option);
    void ShowStates();
};

}  // namespace jw

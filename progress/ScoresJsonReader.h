#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progress/JadewellGameData.h"

namespace jw {

// Reads the record set straight from the JSON text, without building a document first: a full scores file
// holds nearly four thousand records and is read on every screen that shows results. Members are read by
// name; one that is absent keeps its default and one the records do not have is skipped.
class ScoresJsonReader {
  public:
    // Throws on text that is not JSON or holds a member of the wrong type.
    static JadewellGameData Read(std::string_view json);

  private:
    explicit ScoresJsonReader(std::string_view json) : text_(json) {}

    void ReadChapter(ChapterData& chapter);
    void ReadLevels(std::vector<LevelData>& levels);
    void ReadLevel(LevelData& level);

    // `readMember(name)` reads each member's value; `readElement()` each element.
    template <typename ReadMember>
    void ReadObject(ReadMember readMember);
    template <typename ReadElement>
    void ReadArray(ReadElement readElement);
    int ReadInt();
    std::string ReadString();
    void SkipValue();
    void SkipNumber();
    void SkipLiteral(std::string_view literal);
    void AppendEscape(std::string& out);
    void AppendUtf8Sequence(std::string& out);
    char16_t ReadHexUnit();
    void ReadDigits();

    char Peek();
    void Expect(char c);
    bool SkipComma();
    void SkipWhitespace();
    void EnterContainer();
    [[noreturn]] void Fail(std::string_view what) const;

    std::string_view text_;
    size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace jw

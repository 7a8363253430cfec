// One text page of the replay folder being written: created or replaced,
// filled line by line from printf formats, closed when it goes out of scope.
// Formats are UTF-8 in the source; the page holds code page 932 (Shift_JIS)
// with CR LF line ends, as the browsers of the game's platform read them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct FileHandle;
struct Cls;

// Room for the folder, a file name made from any numbers, and its end.
inline constexpr size_t kRplPathSize = 96;
static_assert(kRplPathSize >= sizeof("replay\\btllog.html") + 5 * sizeof("-2147483648"),
              "the longest name: a battle page of five 32-bit numbers");
// The folder's name in the game folder, and a name inside it joined to it.
inline constexpr const char* kRplFolder = "replay";
void RplPath(char (&path)[kRplPathSize], const char* name);

class RplPage {
  public:
    // Opens replay\<name>; nothing is written when it cannot be created (the
    // folder missing, say), and the game goes on.
    explicit RplPage(const char* name);
    ~RplPage();
    RplPage(const RplPage&) = delete;
    RplPage& operator=(const RplPage&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // Formats at most kLineSize bytes of text.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The five lines every page begins with; `title` is its title word.
    void Head(const char* title);

    static constexpr size_t kLineSize = 8192;

  private:
    void Write(const char* text, size_t size);

    FileHandle* file_ = nullptr;
    void* to_cp932_ = nullptr; // the converter, an iconv_t
};

// A name as page text: & < > " written as entities, control bytes and bytes
// of 0x80 and above as "?", so no name can change a page's markup or leave
// its code page. Room for a name of n bytes: every byte may become 6.
constexpr size_t RplEscapedSize(size_t n) { return 6 * n + 1; }
void RplEscape(std::string_view name, char* out, size_t out_size);

// The six growth lines of a class (HP, MP, STR, IQ, VIT, DEX), each begun with
// `indent`, its bars `height` pixels high.
void RplGrowthLines(RplPage& page, const Cls& cls, const char* indent, int height);

/*
 * Reads the text form of a bitmap font description into a BmFont and writes one back. The parser
 * takes the text line by line: split() cuts a line into a tag and its attributes, a reader for
 * that tag stores them in the font, and checks that need the whole file run after the last line.
 * Writing goes the other way and then through the parser again, so text that would not give back
 * an equal font is refused. Errors in the text surface as BmFontError with the source name and,
 * where one line is to blame, its number.
 */
#include "platform/text/bmfont.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/storage/file_name.h"

namespace plat {

namespace {

struct Attribute {
    std::string key;
    std::string value;
};

// Attributes keep their order in the file, repeated keys included.
struct Line {
    std::string tag;
    std::vector<Attribute> attributes;
};

// The carriage return counts as blank, so files with Windows line ends read the same.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Good for one parse() only, which moves the font out. The text is held as a view and must outlive
// the parser.
class Parser {
public:
    Parser(std::string_view text, const std::string& sourceName) : text_(text), source_(sourceName) {}

    BmFont parse() {
        bool haveCommon = false;
        // -1 means that no page count was declared, which skips the check against it.
        int declaredPages = -1;
        std::size_t start = 0;
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // UTF-8 byte order mark
        // The last line needs no newline. Text that ends in one gives a final empty line, whose
        // empty tag matches no reader.
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            // Counted before the line is split, so an error inside split() already names the right
            // line, starting from 1.
            ++lineNo_;
            Line line = split(text_.substr(start, end - start));
            start = end + 1;
            if (line.tag == "info") {
                readInfo(line);
            } else if (line.tag == "common") {
                if (haveCommon) fail("a second \"common\" line");
                haveCommon = true;
                readCommon(line, declaredPages);
            } else if (line.tag == "page") {
                readPage(line);
            } else if (line.tag == "char") {
                readGlyph(line);
            } else if (line.tag == "kerning") {
                readKerning(line);
            }
            // Blank lines, "chars"/"kernings" counts and tags of newer writers carry nothing we draw.
        }
        // Zero makes fail() leave out the line number, as the checks below concern the whole file.
        lineNo_ = 0;
        if (!haveCommon) fail("no \"common\" line");
        // The size is the highest page id plus one. With "pages=2", ids 0 and 1 pass, while id 2
        // makes three and fails; fewer pages than declared are accepted.
        if (declaredPages >= 0 && static_cast<int>(font_.pages.size()) > declaredPages)
            fail("more page lines than \"pages=" + std::to_string(declaredPages) + "\"");
        // Page ids 0 and 2 leave an empty entry at 1. A declared page is never empty, since
        // readPage() refuses an empty file name.
        for (std::size_t i = 0; i < font_.pages.size(); ++i)
            if (font_.pages[i].empty()) fail("page " + std::to_string(i) + " has no page line");
        // Checked only now because char lines may come before the page lines they refer to.
        for (const auto& [id, glyph] : font_.glyphs)
            if (glyph.page < 0 || glyph.page >= static_cast<int>(font_.pages.size()))
                fail("char " + std::to_string(id) + " is on page " + std::to_string(glyph.page) +
                     ", which is not declared");
        // Returning a member would copy it; the move avoids that.
        return std::move(font_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        std::string where = lineNo_ > 0 ? source_ + ":" + std::to_string(lineNo_) : source_;
        throw BmFontError(where + ": " + what);
    }

    // Cuts page id=0 file="my font.png" into the tag "page" and the values "0" and "my font.png",
    // without the quotes. A blank line gives an empty tag and no attributes.
    Line split(std::string_view s) {
        Line line;
        std::size_t i = 0;
        auto skipBlanks = [&] {
            while (i < s.size() && isBlank(s[i])) ++i;
        };
        skipBlanks();
        while (i < s.size() && !isBlank(s[i])) line.tag += s[i++];
        for (;;) {
            skipBlanks();
            if (i >= s.size()) break;
            std::size_t eq = i;
            while (eq < s.size() && s[eq] != '=' && !isBlank(s[eq])) ++eq;
            // A blank before the equals sign ends the key, so "id = 0" is refused.
            if (eq >= s.size() || s[eq] != '=')
                fail("expected key=value, found \"" + std::string(s.substr(i, eq - i)) + "\"");
            Attribute attribute{std::string(s.substr(i, eq - i)), {}};
            if (attribute.key.empty()) fail("a value without a key");
            i = eq + 1;
            // Quotes let a value contain blanks. There is no escape: the value ends at the next
            // quote mark. An unquoted value runs to the next blank and may be empty.
            if (i < s.size() && s[i] == '"') {
                std::size_t close = s.find('"', i + 1);
                if (close == std::string_view::npos) fail("unterminated quoted value of \"" + attribute.key + "\"");
                attribute.value = std::string(s.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                while (i < s.size() && !isBlank(s[i])) attribute.value += s[i++];
            }
            line.attributes.push_back(std::move(attribute));
        }
        return line;
    }

    int toInt(const Attribute& a) const {
        int value = 0;
        const char* first = a.value.data();
        const char* last = first + a.value.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        // The whole value must be used up: "-3" passes, while "12px", "+3", an empty value and a
        // number too large for int fail.
        if (ec != std::errc() || ptr != last) fail("\"" + a.key + "\" is not a whole number: \"" + a.value + "\"");
        return value;
    }

    // Fills out[0..n) from a comma list such as "1,2,3,4".
    void toInts(const Attribute& a, int* out, int n) const {
        std::stringstream in(a.value);
        std::string item;
        for (int k = 0; k < n; ++k) {
            // For four numbers, "1,2,3" fails here, while "1,2,,4" fails in toInt() on the empty
            // item.
            if (!std::getline(in, item, ',')) fail("\"" + a.key + "\" needs " + std::to_string(n) + " numbers");
            out[k] = toInt({a.key, item});
        }
        if (std::getline(in, item, ',')) fail("\"" + a.key + "\" has more than " + std::to_string(n) + " numbers");
    }

    // Keys not listed are skipped, and fields without a key keep the defaults of BmFont.
    void readInfo(const Line& line) {
        for (const auto& a : line.attributes) {
            if (a.key == "face") font_.face = a.value;
            else if (a.key == "size") font_.size = toInt(a);
            else if (a.key == "bold") font_.bold = toInt(a) != 0;
            else if (a.key == "italic") font_.italic = toInt(a) != 0;
            else if (a.key == "unicode") font_.unicode = toInt(a) != 0;
            else if (a.key == "smooth") font_.smooth = toInt(a) != 0;
            else if (a.key == "padding") toInts(a, font_.padding, 4);
            else if (a.key == "spacing") toInts(a, font_.spacing, 2);
        }
    }

    void readCommon(const Line& line, int& declaredPages) {
        for (const auto& a : line.attributes) {
            if (a.key == "lineHeight") font_.lineHeight = toInt(a);
            else if (a.key == "base") font_.base = toInt(a);
            else if (a.key == "scaleW") font_.scaleW = toInt(a);
            else if (a.key == "scaleH") font_.scaleH = toInt(a);
            else if (a.key == "pages") {
                declaredPages = toInt(a);
                if (declaredPages < 0) fail("\"pages\" is negative");
            }
        }
        // Tested after the loop, so a missing lineHeight is judged by the field's existing value.
        if (font_.lineHeight <= 0) fail("\"common\" needs a positive lineHeight");
    }

    // Gives the first match when a key is repeated. The reference points into the line and lasts
    // no longer than it.
    const Attribute& require(const Line& line, const std::string& key) const {
        for (const auto& a : line.attributes)
            if (a.key == key) return a;
        fail("\"" + line.tag + "\" has no \"" + key + "\"");
    }

    void readPage(const Line& line) {
        int id = toInt(require(line, "id"));
        const std::string& file = require(line, "file").value;
        // Fonts come in resource packs: a page must stay next to its .fnt file.
        if (!isBareName(file)) fail("page file \"" + file + "\" is not a plain file name");
        // Must come before the resize: it rules out a negative index and holds the list to 256
        // entries.
        if (id < 0 || id > 255) fail("page id " + std::to_string(id) + " is out of range");
        if (static_cast<int>(font_.pages.size()) <= id) font_.pages.resize(id + 1);
        if (!font_.pages[id].empty()) fail("page " + std::to_string(id) + " is declared twice");
        font_.pages[id] = file;
    }

    // Only the id is required. A later line with the same id replaces the earlier glyph, unlike a
    // repeated page, which is an error.
    void readGlyph(const Line& line) {
        BmGlyph g;
        g.id = toInt(require(line, "id"));
        for (const auto& a : line.attributes) {
            if (a.key == "x") g.x = toInt(a);
            else if (a.key == "y") g.y = toInt(a);
            else if (a.key == "width") g.width = toInt(a);
            else if (a.key == "height") g.height = toInt(a);
            else if (a.key == "xoffset") g.xoffset = toInt(a);
            else if (a.key == "yoffset") g.yoffset = toInt(a);
            else if (a.key == "xadvance") g.xadvance = toInt(a);
            else if (a.key == "page") g.page = toInt(a);
            else if (a.key == "chnl") g.chnl = toInt(a);
        }
        // Zero sizes pass, as a space may have nothing to draw; offsets may be negative.
        if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0)
            fail("char " + std::to_string(g.id) + " has a negative rectangle");
        font_.glyphs[g.id] = g;
    }

    void readKerning(const Line& line) {
        int first = toInt(require(line, "first"));
        int second = toInt(require(line, "second"));
        // The pair is ordered, so an amount for 65 then 86 says nothing about 86 then 65. A
        // repeated pair takes the later amount.
        font_.kernings[{first, second}] = toInt(require(line, "amount"));
    }

    std::string_view text_;
    std::string source_;
    int lineNo_ = 0;
    BmFont font_;
};

}  // namespace

// The pointer leads into the font's own table, so it must not outlive the font or the glyph's
// entry.
const BmGlyph* BmFont::glyph(int codePoint) const {
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

// A pair without an entry needs no adjustment, hence 0.
int BmFont::kerning(int first, int second) const {
    auto it = kernings.find({first, second});
    return it == kernings.end() ? 0 : it->second;
}

BmFont parseBmFont(std::string_view text, const std::string& sourceName) { return Parser(text, sourceName).parse(); }

// The path doubles as the source name in parse errors.
BmFont loadBmFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BmFontError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseBmFont(buffer.str(), path);
}

namespace {

// Values go out unescaped, which is why formatBmFont() must check the result. charset, stretchH,
// aa and packed are fixed text: BmFont does not hold them and the parser skips them.
std::string writeBmFont(const BmFont& font) {
    std::ostringstream out;
    out << "info face=\"" << font.face << "\" size=" << font.size << " bold=" << font.bold << " italic=" << font.italic
        << " charset=\"\" unicode=" << font.unicode << " stretchH=100 smooth=" << font.smooth
        << " aa=1 padding=" << font.padding[0] << ',' << font.padding[1] << ',' << font.padding[2] << ','
        << font.padding[3] << " spacing=" << font.spacing[0] << ',' << font.spacing[1] << "\n";
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << font.scaleW
        << " scaleH=" << font.scaleH << " pages=" << font.pages.size() << " packed=0\n";
    for (std::size_t i = 0; i < font.pages.size(); ++i) out << "page id=" << i << " file=\"" << font.pages[i] << "\"\n";
    out << "chars count=" << font.glyphs.size() << "\n";
    for (const auto& [id, g] : font.glyphs)
        out << "char id=" << id << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=" << g.page
            << " chnl=" << g.chnl << "\n";
    if (!font.kernings.empty()) {
        out << "kernings count=" << font.kernings.size() << "\n";
        for (const auto& [pair, amount] : font.kernings)
            out << "kerning first=" << pair.first << " second=" << pair.second << " amount=" << amount << "\n";
    }
    return out.str();
}

}  // namespace

std::string formatBmFont(const BmFont& font) {
    // The one sure way to write nothing the reader takes another way: read it back.
    std::string text = writeBmFont(font);
    BmFont again;
    // A face of A"B is written as face="A"B", where the parser takes A as the value and then stops
    // at B" for lack of an equals sign.
    try {
        again = parseBmFont(text, "the written font");
    } catch (const BmFontError& e) {
        throw BmFontError(std::string("font \"") + font.face + "\" cannot be written: " + e.what());
    }
    // Catches text that parses but means something else: a face of A" b=" is written as face="A"
    // b="" and comes back as just A.
    if (!(again == font)) throw BmFontError("font \"" + font.face + "\" cannot be written as it is");
    return text;
}

}  // namespace plat

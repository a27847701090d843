/*
 * Turns JSON text into a tree of JsonValue nodes that record where they began, or into one
 * LoadError that says where reading stopped. ParseFile loads a whole file and passes its text to
 * Parse, which runs a new Parser over it. ParseValue picks a method from the first character, and
 * arrays and objects call it again one level deeper. The methods share one position, which each
 * expects at the start of its own piece and leaves just past it on success. After an error the
 * tree may be half filled, so callers should use it only when no error comes back.
 */
#include "data/JsonParser.h"

// Recursive descent over the text with a running line/column. Nesting is limited so a
// malformed file cannot exhaust the stack. Numbers keep a flag telling whether they were
// written as integers, so int fields can reject 3.5 instead of truncating it, and
// integers keep their exact value beside the double.
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/math/NumberText.h"

namespace data {
namespace {

// The outermost value has depth 0, so 200 nested arrays or objects are accepted and the 201st is
// refused.
constexpr int kMaxDepth = 200;

// Serves one text only: nothing resets the position or the error. Both the text and the file name
// are borrowed and must outlive Run.
class Parser {
public:
    Parser(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    // The result is error_ on every path, and it is empty unless something called Fail. The byte
    // order mark is skipped by setting pos_ directly, so the first visible character is still
    // column 1.
    std::optional<LoadError> Run(JsonValue& out) {
        // A UTF-8 byte order mark is invisible in editors; accept it.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        if (!ParseValue(out, 0)) return error_;
        SkipSpace();
        // The tree is already complete here, yet text such as "{} x" is still an error, placed at
        // the x.
        if (pos_ < text_.size()) Fail("unexpected text after the end of the document");
        return error_;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no character the grammar looks for, so most tests need no end
    // check of their own. A real zero byte looks the same; AtEnd tells them apart.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    // Must not be called at the end, since the index is not checked. Going through here for every
    // consumed character keeps line and column right: a two-byte "é" adds one column, and a tab
    // also adds one.
    void Advance() {
        unsigned char c = static_cast<unsigned char>(text_[pos_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {
            // Continuation bytes of a UTF-8 sequence belong to the character already counted.
            ++column_;
        }
    }

    // Returns false so that a parse method can report and give up in one statement.
    bool Fail(std::string message) {
        return FailAt(line_, column_, std::move(message));
    }
    bool FailAt(int line, int column, std::string message) {
        // The first error stays; a later call changes nothing.
        if (!error_) {
            LoadError e;
            e.file = file_;
            e.line = line;
            e.column = column;
            e.message = std::move(message);
            error_ = std::move(e);
        }
        return false;
    }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = Peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            Advance();
        }
    }

    std::string Found() const {
        if (AtEnd()) return "the end of the file";
        char c = Peek();
        if (static_cast<unsigned char>(c) < 0x20) return "a control character";
        return std::string("'") + c + "'";
    }

    bool ParseValue(JsonValue& out, int depth) {
        // Taken before anything is consumed, so an error about the value as a whole can point at
        // its first character. Callers have already skipped the white space.
        out.line = line_;
        out.column = column_;
        if (AtEnd()) return Fail("expected a value, found the end of the file");
        char c = Peek();
        switch (c) {
            case '{': return ParseObject(out, depth);
            case '[': return ParseArray(out, depth);
            case '"': out.kind = JsonValue::Kind::String; return ParseString(out.string);
            case 't': return ParseWord("true", out, JsonValue::Kind::Bool, true);
            case 'f': return ParseWord("false", out, JsonValue::Kind::Bool, false);
            case 'n': return ParseWord("null", out, JsonValue::Kind::Null, false);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
                if (c == '\'') return Fail("strings take double quotes");
                if (c == '/') return Fail("comments are not allowed in JSON");
                return Fail("expected a value, found " + Found());
        }
    }

    bool ParseWord(std::string_view word, JsonValue& out, JsonValue::Kind kind, bool value) {
        // A mismatch is reported at the word's first letter, as nothing has been consumed. Only
        // the prefix is compared: "truely" passes as true, and the leftover "ly" fails in whoever
        // reads on.
        if (text_.substr(pos_, word.size()) != word) return Fail("expected a value, found " + Found());
        for (std::size_t i = 0; i < word.size(); ++i) Advance();
        out.kind = kind;
        out.boolean = value;
        return true;
    }

    // Checks the JSON grammar by hand first and converts only the accepted slice, so the
    // converter's own idea of a number cannot let other forms in.
    bool ParseNumber(JsonValue& out) {
        const std::size_t start = pos_;
        bool integer = true;
        if (Peek() == '-') Advance();
        // A leading zero stands alone: after it only a fraction, an exponent or the end of the
        // number may follow.
        if (Peek() == '0') {
            Advance();
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') Advance();
        } else {
            return Fail("invalid number");
        }
        if (Peek() == '.') {
            integer = false;
            Advance();
            if (!(Peek() >= '0' && Peek() <= '9')) return Fail("expected a digit after the decimal point");
            while (Peek() >= '0' && Peek() <= '9') Advance();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            // The flag follows the spelling, not the value: 1e3 and 1.0 are whole but do not count
            // as integers.
            integer = false;
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            if (!(Peek() >= '0' && Peek() <= '9')) return Fail("expected a digit in the exponent");
            while (Peek() >= '0' && Peek() <= '9') Advance();
        }
        // Only reachable after a leading zero, as in 01 or -007; the other branches have consumed
        // all their digits by now.
        if (Peek() >= '0' && Peek() <= '9') return Fail("numbers cannot have leading zeros");
        double value = 0.0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        const engine::NumberText::Parsed parsed =
            engine::NumberText::Parse(std::string_view(first, static_cast<std::size_t>(last - first)), value);
        if (parsed == engine::NumberText::Parsed::OutOfRange) {
            // Too large for a double (or too small and not zero): out of range for any field.
            return FailAt(out.line, out.column, "number out of range");
        }
        if (parsed != engine::NumberText::Parsed::Ok) return FailAt(out.line, out.column, "invalid number");
        out.kind = JsonValue::Kind::Number;
        out.number = value;
        out.isInteger = integer;
        if (integer) {
            // The digits again, exactly: 64-bit fields take integers a double rounds.
            out.negative = *first == '-';
            // The sign is kept apart, so -5 gives negative and a magnitude of 5. 9007199254740993
            // becomes ...992 as a double but stays intact here. Digits that overflow magnitude
            // leave exact false, and number still holds the rounded value.
            auto [end, range] = std::from_chars(first + (out.negative ? 1 : 0), last, out.magnitude);
            out.exact = range == std::errc() && end == last;
        }
        return true;
    }

    // Splits the code point into six-bit groups behind a lead byte that tells the length: 0x20AC
    // gives E2 82 AC. Surrogates must be combined or refused before the call.
    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Takes exactly four digits, so 00e9 gives 233, and stops just past the last one. A closing
    // quote or the end of the text fails like any other non-digit.
    bool ParseHex4(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = Peek();
            uint32_t d;
            if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
            else return Fail("expected four hex digits after \\u");
            out = out * 16 + d;
            Advance();
        }
        return true;
    }

    // Starts on the opening quote and appends to out without clearing it, so callers pass an empty
    // string. Bytes from 0x20 up, other than the quote and the backslash, are copied unchanged,
    // multi-byte characters included.
    bool ParseString(std::string& out) {
        Advance();  // opening quote
        while (true) {
            // Tested before Peek, whose '\0' would otherwise be reported as a control character.
            if (AtEnd()) return Fail("unterminated string");
            char c = Peek();
            if (c == '"') {
                Advance();
                return true;
            }
            if (c == '\n') return Fail("unterminated string (strings cannot span lines)");
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                Advance();
                continue;
            }
            Advance();
            // If the text ends right after the backslash, this is '\0' and falls to the invalid
            // escape case.
            char e = Peek();
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    Advance();
                    uint32_t cp;
                    if (!ParseHex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // The second character is read by index rather than with Peek, so it needs
                        // its own bounds check.
                        if (Peek() != '\\' || pos_ + 1 >= text_.size() || text_[pos_ + 1] != 'u')
                            return Fail("unpaired surrogate in \\u escape");
                        Advance();
                        Advance();
                        uint32_t low;
                        if (!ParseHex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired surrogate in \\u escape");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Fail("unpaired surrogate in \\u escape");
                    }
                    AppendUtf8(out, cp);
                    continue;  // ParseHex4 already moved past the digits
                }
                default: return Fail("invalid escape in a string");
            }
            Advance();
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        if (depth >= kMaxDepth) return Fail("nesting too deep");
        out.kind = JsonValue::Kind::Array;
        Advance();  // [
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return true;
        }
        while (true) {
            // The element is filled in place. The reference stays valid because nested values grow
            // their own lists, not this one. A failed element remains in the array.
            out.items.emplace_back();
            if (!ParseValue(out.items.back(), depth + 1)) return false;
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                SkipSpace();
                // Checked here for a clearer message; ParseValue would only say that it found ']'
                // instead of a value.
                if (Peek() == ']') return Fail("trailing comma before ']'");
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return true;
            }
            return Fail("expected ',' or ']' in an array, found " + Found());
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        if (depth >= kMaxDepth) return Fail("nesting too deep");
        out.kind = JsonValue::Kind::Object;
        Advance();  // {
        SkipSpace();
        if (Peek() == '}') {
            Advance();
            return true;
        }
        while (true) {
            if (Peek() != '"') return Fail("expected a key in double quotes, found " + Found());
            JsonMember member;
            member.line = line_;
            member.column = column_;
            if (!ParseString(member.key)) return false;
            for (const JsonMember& m : out.members)
                if (m.key == member.key)
                    return FailAt(member.line, member.column,
                                  "duplicate key " + Quoted(member.key) + " (first at " + std::to_string(m.line) + ":" +
                                      std::to_string(m.column) + ")");
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':' after the key, found " + Found());
            Advance();
            SkipSpace();
            if (!ParseValue(member.value, depth + 1)) return false;
            // Added only once its value is complete, so unlike an array, an object never holds a
            // half-read entry.
            out.members.push_back(std::move(member));
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                SkipSpace();
                if (Peek() == '}') return Fail("trailing comma before '}'");
                continue;
            }
            if (Peek() == '}') {
                Advance();
                return true;
            }
            return Fail("expected ',' or '}' in an object, found " + Found());
        }
    }

    std::string_view text_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    std::optional<LoadError> error_;
};

}  // namespace

std::optional<LoadError> JsonParser::Parse(std::string_view text, const std::string& file, JsonValue& out) {
    // The parser only appends to lists and strings, so leftovers from an earlier use would mix
    // with the new content.
    out = JsonValue{};
    return Parser(text, file).Run(out);
}

std::optional<LoadError> JsonParser::ParseFile(const std::string& path, JsonValue& out) {
    // Binary mode delivers the bytes as stored; the '\r' of Windows line ends is skipped as white
    // space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadError e;
        e.file = path;
        // No place in the text is involved, so line and column keep their defaults.
        e.message = "cannot open the file";
        return e;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        LoadError e;
        e.file = path;
        e.message = "cannot read the file";
        return e;
    }
    // An empty file gets this far and fails as a missing value at 1:1. The temporary text lives
    // until Parse returns, which is long enough because the tree has its own copies of the
    // strings.
    return Parse(buffer.str(), path, out);
}

}  // namespace data

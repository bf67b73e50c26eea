/*
 * Finds the names a piece of Lua text uses without running it. Lexer cuts the text into a flat
 * token list, one pass over that list gathers the declared names, and a second pass reports the
 * remaining ones by looking at neighbouring tokens instead of building a syntax tree. The
 * declarations must be gathered first, because the second pass drops a name by looking it up in
 * that set. Text that cannot be cut into tokens yields just an error and no names. Results keep
 * the order of first appearance, with repeats dropped.
 */
#include "platform/dialogue/ScriptScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace vesk {

namespace {

// Keywords are lexed as Name too: IsName filters them out and IsWord finds them. A String token
// holds the content without its quotes or brackets.
enum class Tok { Name, String, Number, Symbol };

struct Token {
    Tok kind;
    std::string text;
};

// The cast is needed because the cctype functions are undefined for negative values, which a plain
// char can hold for bytes above 127.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsKeyword(std::string_view s) {
    static constexpr std::array<std::string_view, 22> keywords = {
        "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
        "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};
    return std::find(keywords.begin(), keywords.end(), s) != keywords.end();
}

class Lexer {
public:
    explicit Lexer(std::string_view src) : s_(src) {}

    // Appends tokens until the text ends; each branch moves pos_ past what it read or returns. The
    // order of the tests matters: comments come before symbols, or `--` would become two minus
    // signs, and a number such as `.5` comes before the `.` symbol.
    bool Run(std::vector<Token>& out, std::string& error) {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                pos_++;
            } else if (c == '-' && Peek(1) == '-') {
                pos_ += 2;
                size_t level = 0;
                // `--[[` or `--[=[` opens a block comment. After any other text LongBracketLevel
                // leaves pos_ alone and the comment runs to the end of the line.
                if (LongBracketLevel(level)) {
                    if (!SkipLong(level, nullptr)) {
                        error = "unfinished long comment";
                        return false;
                    }
                } else {
                    while (pos_ < s_.size() && s_[pos_] != '\n') {
                        pos_++;
                    }
                }
            } else if (IsNameStart(c)) {
                size_t start = pos_;
                while (pos_ < s_.size() && IsNameChar(s_[pos_])) {
                    pos_++;
                }
                out.push_back({Tok::Name, std::string(s_.substr(start, pos_ - start))});
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))))) {
                size_t start = pos_;
                while (pos_ < s_.size()) {
                    char d = s_[pos_];
                    // A sign belongs to the number just after an exponent letter: `1e-5` is one
                    // token, while in `3-2` the minus follows a digit and ends the number at `3`.
                    if ((d == '+' || d == '-') && pos_ > start &&
                        std::string_view("eEpP").find(s_[pos_ - 1]) != std::string_view::npos) {
                        pos_++;
                    } else if (IsNameChar(d) || d == '.') {
                        pos_++;
                    } else {
                        break;
                    }
                }
                out.push_back({Tok::Number, std::string(s_.substr(start, pos_ - start))});
            } else if (c == '"' || c == '\'') {
                std::string text;
                if (!QuotedString(c, text)) {
                    error = "unfinished string";
                    return false;
                }
                out.push_back({Tok::String, std::move(text)});
            } else if (c == '[') {
                size_t level = 0;
                if (LongBracketLevel(level)) {
                    std::string text;
                    if (!SkipLong(level, &text)) {
                        error = "unfinished long string";
                        return false;
                    }
                    out.push_back({Tok::String, std::move(text)});
                } else {
                    out.push_back({Tok::Symbol, "["});
                    pos_++;
                }
            } else {
                // The first match wins, so `...` must stand before `..`. Taking `..` whole also
                // matters later: in `a..b` the token before `b` is then not `.`, so `b` is not
                // mistaken for a field.
                static constexpr std::array<std::string_view, 11> multi = {
                    "...", "==", "~=", "<=", ">=", "//", "::", "<<", ">>", "..", "->"};
                std::string sym(1, c);
                for (std::string_view m : multi) {
                    if (s_.substr(pos_, m.size()) == m) {
                        sym = std::string(m);
                        break;
                    }
                }
                pos_ += sym.size();
                out.push_back({Tok::Symbol, std::move(sym)});
            }
        }
        return true;
    }

private:
    // Gives NUL past the end, so callers can look ahead without a bounds check.
    char Peek(size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

    // At "[" followed by "="* and "[": consumes the opening bracket.
    bool LongBracketLevel(size_t& level) {
        if (Peek(0) != '[') {
            return false;
        }
        size_t p = pos_ + 1;
        while (p < s_.size() && s_[p] == '=') {
            p++;
        }
        if (p >= s_.size() || s_[p] != '[') {
            return false;
        }
        // For `[==[` at position 0, p stops at 3, so the level is 3 - 0 - 1 = 2 and pos_ becomes
        // 4, where the content starts. The false returns above come before pos_ moves, which lets
        // the caller read `[` as a plain symbol.
        level = p - pos_ - 1;
        pos_ = p + 1;
        return true;
    }

    // Expects pos_ just after the opening bracket. The closer must have the same number of `=`: at
    // level 1 a `]]` is content and `]=]` is the end. `text` is null when a comment is skipped.
    bool SkipLong(size_t level, std::string* text) {
        std::string close = "]" + std::string(level, '=') + "]";
        size_t end = s_.find(close, pos_);
        if (end == std::string_view::npos) {
            return false;
        }
        if (text) {
            *text = std::string(s_.substr(pos_, end - pos_));
        }
        pos_ = end + close.size();
        return true;
    }

    // Starts on the opening quote and leaves pos_ after the matching one; the other kind of quote
    // is plain content. A bare line break or the end of the text makes the string unfinished.
    bool QuotedString(char quote, std::string& text) {
        pos_++;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == quote) {
                return true;
            }
            if (c == '\n') {
                return false;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (pos_ >= s_.size()) {
                return false;
            }
            char e = s_[pos_++];
            switch (e) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'z':
                // `\z` drops the whitespace after it, line breaks included, so the string can go
                // on in the next line without failing the line-break test above.
                while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
                    pos_++;
                }
                break;
            default:
                // Other escapes only matter for texts, never for the names looked for here.
                text += e;
                break;
            }
        }
        return false;
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// This helper and the two below check the index themselves, so callers may probe past the end of
// the list and get false.
bool IsSym(const std::vector<Token>& t, size_t i, std::string_view sym) {
    return i < t.size() && t[i].kind == Tok::Symbol && t[i].text == sym;
}

bool IsName(const std::vector<Token>& t, size_t i) {
    return i < t.size() && t[i].kind == Tok::Name && !IsKeyword(t[i].text);
}

bool IsWord(const std::vector<Token>& t, size_t i, std::string_view word) {
    return i < t.size() && t[i].kind == Tok::Name && t[i].text == word;
}

// `.Name` or `["text"]` at i: the key and the index after it.
bool LiteralKey(const std::vector<Token>& t, size_t i, std::string& key, size_t& next) {
    if (IsSym(t, i, ".") && IsName(t, i + 1)) {
        key = t[i + 1].text;
        next = i + 2;
        return true;
    }
    // The closing bracket must follow the string directly: `["a" .. x]` is a computed key and
    // gives false, with `key` and `next` left as they were.
    if (IsSym(t, i, "[") && i + 2 < t.size() && t[i + 1].kind == Tok::String && IsSym(t, i + 2, "]")) {
        key = t[i + 1].text;
        next = i + 3;
        return true;
    }
    return false;
}

// Builds one set for the whole text, without tracking scopes. The name in a plain `function f()`
// is not added, since that statement assigns a global, which should be reported.
std::set<std::string> DeclaredNames(const std::vector<Token>& t) {
    std::set<std::string> declared;
    for (size_t i = 0; i < t.size(); ++i) {
        if (IsWord(t, i, "local")) {
            size_t j = i + 1;
            if (IsWord(t, j, "function")) {
                if (IsName(t, j + 1)) {
                    declared.insert(t[j + 1].text);
                }
                // The loop reaches the `function` word next, and the branch below collects its
                // parameters.
                continue;
            }
            while (IsName(t, j)) {
                declared.insert(t[j].text);
                j++;
                // In `local a <const>, b = 1` the attribute takes three tokens, so j lands on the
                // comma and `b` is read next. No comma follows `b`, which ends the list before the
                // value.
                if (IsSym(t, j, "<") && IsName(t, j + 1) && IsSym(t, j + 2, ">")) {
                    j += 3; // <const>, <close>
                }
                if (!IsSym(t, j, ",")) {
                    break;
                }
                j++;
            }
        } else if (IsWord(t, i, "function")) {
            size_t j = i + 1;
            // Steps over a name such as `t.f` to the parameter list; an anonymous function has `(`
            // at once.
            while (j < t.size() && !IsSym(t, j, "(")) {
                j++;
            }
            for (j++; j < t.size() && !IsSym(t, j, ")"); ++j) {
                if (IsName(t, j)) {
                    declared.insert(t[j].text);
                }
            }
        } else if (IsWord(t, i, "for")) {
            // Stops at `=` or `in`, because names after that belong to expressions and are uses,
            // not declarations.
            for (size_t j = i + 1; j < t.size() && !IsSym(t, j, "=") && !IsWord(t, j, "in"); ++j) {
                if (IsName(t, j)) {
                    declared.insert(t[j].text);
                }
            }
        }
    }
    return declared;
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        list.push_back(name);
    }
}

} // namespace

ScriptNames ScanScriptNames(std::string_view source) {
    ScriptNames names;
    std::vector<Token> t;
    if (!Lexer(source).Run(t, names.error)) {
        return names;
    }
    std::set<std::string> declared = DeclaredNames(t);
    // The brackets open around the current token, innermost last. Closers pop without comparing
    // kinds, and a surplus closer is ignored.
    std::vector<char> brackets;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (tok.kind == Tok::Symbol) {
            if (tok.text == "(" || tok.text == "[" || tok.text == "{") {
                brackets.push_back(tok.text[0]);
            } else if ((tok.text == ")" || tok.text == "]" || tok.text == "}") && !brackets.empty()) {
                brackets.pop_back();
            }
            continue;
        }
        if (!IsName(t, i)) {
            continue;
        }
        if (i > 0 && (IsSym(t, i - 1, ".") || IsSym(t, i - 1, ":") || IsSym(t, i - 1, "::") ||
                      IsWord(t, i - 1, "goto"))) {
            continue; // a field, a method or a label
        }
        // In `{ x = y }` the `x` stands between `{` and `=` and is skipped, while `y` is reported.
        // In `{ [k] = 1 }` the innermost bracket around `k` is `[`, so `k` counts as a use.
        bool inTable = !brackets.empty() && brackets.back() == '{';
        if (inTable && IsSym(t, i + 1, "=") && i > 0 &&
            (IsSym(t, i - 1, "{") || IsSym(t, i - 1, ",") || IsSym(t, i - 1, ";"))) {
            continue; // { key = value }
        }
        // Tested before the Variable and Quest cases, so a local named `Variable` is not read as
        // the host's table.
        if (declared.count(tok.text)) {
            continue;
        }
        AddOnce(names.globals, tok.text);
        std::string key;
        size_t next = 0;
        // The loop need not jump past the key: a name after `.` is skipped as a field, and a
        // string token is not a name.
        if (tok.text == "Variable" && LiteralKey(t, i + 1, key, next)) {
            AddOnce(names.variables, key);
        } else if (tok.text == "Quest" && LiteralKey(t, i + 1, key, next)) {
            AddOnce(names.quests, key);
            std::string field;
            size_t after = 0;
            // With `Quest["q"].State` starting at token 0, the first key ends with next = 4, and
            // the field is read from tokens 4 and 5. A quest used without a literal field is still
            // recorded above.
            if (LiteralKey(t, next, field, after)) {
                auto pair = std::make_pair(key, field);
                if (std::find(names.questFields.begin(), names.questFields.end(), pair) ==
                    names.questFields.end()) {
                    names.questFields.push_back(pair);
                }
            }
        }
    }
    return names;
}

} // namespace vesk

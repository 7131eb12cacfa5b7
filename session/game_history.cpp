// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_history.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <span>

#include "core/choices.h"
#include "core/pay_table.h"
#include "core/random.h"
#include "core/reel_strips.h"
#include "core/utf8.h"
#include "wins/settlement.h"
#include "wins/stop_selection.h"

namespace kivra {

// ---- The model ------------------------------------------------------------------------------

int DiceRecord::total() const { return std::accumulate(faces.begin(), faces.end(), 0); }

// The amount the game owes the player, from the furthest step it reached: a gamble's collected
// sum, else its last guess's amount at risk, else the sum first risked; without a gamble, the
// feature's total; else the spin's win. For example, 40 risked, guesses leaving 80 then 160 and
// nothing collected gives 160.
std::int64_t GameRecord::owed() const {
    if (gamble) {
        if (gamble->collected) return *gamble->collected;
        if (gamble->guesses.empty()) return gamble->risked;
        return gamble->guesses.back().atrisk;
    }
    if (feature) return feature->total;
    return spin.win;
}

// A game stays open while its feature has no time it was taken, or while its gamble has not ended;
// a game with neither is settled at once.
bool GameRecord::settled() const {
    if (feature && feature->taken.empty()) return false;
    if (gamble && !gamble->ended()) return false;
    return true;
}

// Lists a spin's paid lines for the history: each played line with a nonzero win, and each symbol
// whose run on it pays, at bet per line times the pay-table amount. With 5 a line and a table pay
// of 20, the line records 100.
std::vector<PaidLine> paidLinesOf(const SpinResult& result, const Bet& bet) {
    std::vector<PaidLine> lines;
    // Lines past kLineCount are never looked at, whatever the bet claims.
    const int played = std::min<int>(bet.linesplayed, kLineCount);
    for (int line = 1; line <= played; ++line) {
        if (result.winline[line] == 0) continue;
        // Only the symbol on reel 1 can pay on a line: the first that pays in settlement's order.
        for (Symbol s : kSettleOrder) {
            const int run = runLengthOfCode(result.linecode[payingIndex(s)][line]);
            const int pay = linePay(s, run);
            if (pay == 0) continue;
            // Widened before multiplying so the product is formed in 64 bits.
            lines.push_back({line, s, run, static_cast<std::int64_t>(bet.betperline) * pay});
        }
    }
    return lines;
}

// The scatter pay times the whole stake, bet per line times lines played: table pay 2 at 5 a line
// on 20 lines gives 200. The first factor is widened, so both products are formed in 64 bits.
std::int64_t scatterPayOf(int scatters, const Bet& bet) {
    return static_cast<std::int64_t>(scatterPay(scatters)) * bet.betperline * bet.linesplayed;
}

namespace {

// Draws that land every reel on a stop of our choosing.
class StopsSource final : public RandomSource {
public:
    // Each draw returns the middle of the chosen stop's slice of [0, 1): stop s of kStops gives (s
    // - 0.5) / kStops. Draws take the reels' stops in turn and start over after the last reel.
    explicit StopsSource(const std::array<int, kReelCount>& stops) : stops_(stops) {}
    double draw() override { return (stops_[next_++ % kReelCount] - 0.5) / kStops; }

private:
    std::array<int, kReelCount> stops_;
    int next_ = 0;
};

}  // namespace

// Rebuilds a result from stops and a bet alone: fresh reels, a source that yields those stops,
// then stop selection and payout for the bet.
SpinResult settleAtStops(const std::array<int, kReelCount>& stops, const Bet& bet) {
    Reels reels;
    SpinResult result;
    StopsSource source(stops);
    selectStops(reels, result, source);
    payResult(result, bet);
    return result;
}

// These names are what the history writes and what readGamble matches on reading; a name changed
// here makes every stored game holding the old one unreadable, and that game is dropped. The
// return after the switch covers a value outside the enumeration.
std::string_view cardName(Card c) {
    switch (c) {
        case Card::Hearts: return "hearts";
        case Card::Clubs: return "clubs";
        case Card::Diamonds: return "diamonds";
        case Card::Spades: return "spades";
    }
    return "hearts";
}

// Same rule as cardName: the text is written and matched back by readGamble, so it must stay as
// stored.
std::string_view guessName(Guess g) {
    switch (g) {
        case Guess::Red: return "red";
        case Guess::Black: return "black";
        case Guess::Hearts: return "hearts";
        case Guess::Clubs: return "clubs";
        case Guess::Diamonds: return "diamonds";
        case Guess::Spades: return "spades";
    }
    return "red";
}

// ---- JSON -----------------------------------------------------------------------------------

namespace {

// A parsed JSON value. Numbers are kept as whole numbers only: a fraction, an exponent or a number
// past 64 bits reads as NotWhole, which no field of the history accepts.
struct Json {
    // NotWhole stands for any number not held exactly as a 64-bit whole number.
    enum class Kind { Null, Bool, Whole, NotWhole, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t whole = 0;
    std::string text;
    // For an object, items and keys grow in step, so items[i] is the value of keys[i]; an array
    // leaves keys empty.
    std::vector<Json> items;      // an array's items, or an object's values
    std::vector<std::string> keys;  // an object's keys, one per value
    // Set false on the value that broke and on each container around it, while the items read
    // before the break are kept.
    bool complete = true;  // false when the text ended or broke inside this value

    // A linear search that returns the first of duplicated keys; on an array, whose keys are
    // empty, it finds nothing.
    const Json* find(std::string_view key) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &items[i];
        return nullptr;
    }
};

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, so that what
// is written again is good JSON.
std::string wellFormed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        std::uint32_t cp = 0;
        // The lead byte fixes the length and starts the code point. Bytes 0x80..0xC1 and
        // 0xF5..0xFF leave len at 0 and are replaced: a stray continuation byte, the two-byte
        // overlong leads, and leads past U+10FFFF.
        if (b < 0x80) {
            len = 1, cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, cp = b & 0x07;
        }
        // A sequence running past the end of the text is bad as a whole.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Three-byte forms below U+0800 are overlong, and U+D800..U+DFFF are surrogates, which
        // UTF-8 may not carry.
        if (ok && len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Four-byte forms below U+10000 are overlong; above U+10FFFF is no code point.
        if (ok && len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        // Only the lead byte is replaced and the scan resumes at the next byte, so the bytes E2 82
        // 41 become U+FFFD, U+FFFD for the lone 82, and 'A'.
        if (!ok) {
            appendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // The value at the start of the text; a value cut short is returned as far as it was read,
    // marked incomplete.
    Json parseDocument() {
        Json root;
        skipSpace();
        // Text after the first value is not looked at; a failure anywhere marks the root
        // incomplete while keeping what was read.
        if (!value(root, 0)) root.complete = false;
        return root;
    }

private:
    // A value more than 32 levels below the root fails, which bounds the recursion through value
    // and items.
    static constexpr int kMaxDepth = 32;

    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool take(char c) {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Unlike take, no space is skipped: value has already skipped it and checked the first letter.
    // Only the prefix is matched, so what follows is left for the next take to reject.
    bool word(std::string_view w) {
        if (s_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    // Chooses the kind from the first character; anything but a bracket, a quote or the letters t,
    // f and n goes to number, which fails on anything that is not a number.
    bool value(Json& v, int depth) {
        skipSpace();
        if (pos_ >= s_.size() || depth > kMaxDepth) return false;
        const char c = s_[pos_];
        if (c == '{') return items(v, Json::Kind::Object, '}', depth);
        if (c == '[') return items(v, Json::Kind::Array, ']', depth);
        if (c == '"') {
            v.kind = Json::Kind::String;
            return string(v.text);
        }
        if (c == 't' || c == 'f') {
            v.kind = Json::Kind::Bool;
            v.boolean = c == 't';
            return word(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            v.kind = Json::Kind::Null;
            return word("null");
        }
        return number(v);
    }

    // An object or an array: items up to the closing bracket, each with its key in an object.
    bool items(Json& v, Json::Kind kind, char close, int depth) {
        v.kind = kind;
        ++pos_;  // the opening bracket
        if (take(close)) return true;
        for (;;) {
            if (kind == Json::Kind::Object) {
                skipSpace();
                std::string key;
                // A key must start on a quote here, because string() steps over its first
                // character without checking it.
                if (pos_ >= s_.size() || s_[pos_] != '"' || !string(key) || !take(':')) return v.complete = false;
                v.keys.push_back(std::move(key));
            }
            v.items.emplace_back();
            // The failed item is kept but marked incomplete, so member() reports it as cut short
            // rather than missing.
            if (!value(v.items.back(), depth + 1)) {
                v.items.back().complete = false;
                return v.complete = false;
            }
            if (take(',')) continue;
            if (take(close)) return true;
            return v.complete = false;
        }
    }

    // Reads exactly four hex digits, moving pos_ past each one it looks at; on a bad digit pos_ is
    // left part way, which only the surrogate-pair branch below undoes.
    bool hex4(std::uint32_t& out) {
        if (pos_ + 4 > s_.size()) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Collects bytes up to the closing quote, decoding escapes, then replaces each byte that is
    // not well-formed UTF-8. A raw control character, an unknown escape or a missing closing quote
    // fails the string.
    bool string(std::string& out) {
        ++pos_;  // the opening quote
        std::string raw;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') {
                out = wellFormed(raw);
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                raw += c;
                continue;
            }
            if (pos_ >= s_.size()) return false;
            const char e = s_[pos_++];
            switch (e) {
                case '"': raw += '"'; break;
                case '\\': raw += '\\'; break;
                case '/': raw += '/'; break;
                case 'b': raw += '\b'; break;
                case 'f': raw += '\f'; break;
                case 'n': raw += '\n'; break;
                case 'r': raw += '\r'; break;
                case 't': raw += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
                        const std::size_t back = pos_;
                        pos_ += 2;
                        std::uint32_t low = 0;
                        if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            pos_ = back;
                        }
                    }
                    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a surrogate without its pair
                    appendUtf8(raw, cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    // Follows JSON's number form of optional minus, digits, optional fraction and optional
    // exponent, except that leading zeros pass. A fraction or exponent makes the number NotWhole
    // even when its value is whole, as 1e3 is; digits past the 64-bit range also leave it
    // NotWhole, yet the parse goes on.
    bool number(Json& v) {
        const std::size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        const std::size_t digits = pos_;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        if (pos_ == digits) return false;
        bool whole = true;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            whole = false;
            ++pos_;
            const std::size_t f = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            if (pos_ == f) return false;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            whole = false;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            const std::size_t x = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            if (pos_ == x) return false;
        }
        v.kind = Json::Kind::NotWhole;
        if (!whole) return true;
        std::int64_t n = 0;
        // from_chars accepts the minus sign for a signed type and reports an out-of-range value
        // instead of wrapping it.
        const auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, n);
        if (ec == std::errc() && end == s_.data() + pos_) {
            v.kind = Json::Kind::Whole;
            v.whole = n;
        }
        return true;
    }

    // A view only: the text must outlive the parser, while the Json it builds copies each string
    // it keeps.
    std::string_view s_;
    std::size_t pos_ = 0;
};

// ---- Writing --------------------------------------------------------------------------------

class Writer {
public:
    std::string out;

    void raw(std::string_view s) { out.append(s); }
    // 24 bytes hold any 64-bit value, the longest being the 20 characters of the most negative.
    void number(std::int64_t n) {
        char buf[24];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
        out.append(buf, end);
    }
    // Escapes the quote, the backslash and each control byte below 0x20; bytes from 0x80 pass as
    // they are, so the text must already be well-formed UTF-8 for the output to be good JSON, as
    // strings read by Parser are.
    void string(std::string_view s) {
        out += '"';
        for (const char c : s) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        out += "\\u00";
                        out += kHex[(c >> 4) & 0xF];
                        out += kHex[c & 0xF];
                    } else {
                        out += c;
                    }
            }
        }
        out += '"';
    }
    // "key": with the separator before it
    void key(std::string_view k, bool first = false) {
        if (!first) out += ", ";
        string(k);
        out += ": ";
    }
    void field(std::string_view k, std::int64_t n, bool first = false) {
        key(k, first);
        number(n);
    }
    void field(std::string_view k, std::string_view s, bool first = false) {
        key(k, first);
        string(s);
    }
    // Calls each once per item in order, with ", " between items; each writes the item itself.
    template <class Range, class Each>
    void list(const Range& items, Each each) {
        out += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first) out += ", ";
            first = false;
            each(item);
        }
        out += ']';
    }
};

// Starts with a separator, so it must follow another field of the same object.
void writePays(Writer& w, const SpinRecord& spin) {
    w.key("paidlines");
    w.list(spin.paidlines, [&](const PaidLine& p) {
        w.raw("{");
        w.field("line", p.line, true);
        w.field("symbol", symbolName(p.symbol));
        w.field("count", p.count);
        w.field("pay", p.pay);
        w.raw("}");
    });
    w.field("scatters", spin.scatters);
    w.field("scatterpay", spin.scatterpay);
}

// Held reels are written as the 1-based numbers of those held only, so reels 2 and 4 held gives
// [2, 4]; readFreeSpin accepts 2 to 4 only.
void writeFreeSpin(Writer& w, const SpinRecord& spin) {
    w.raw("{");
    w.key("stops", true);
    w.list(spin.stops, [&](int s) { w.number(s); });
    w.key("held");
    std::vector<int> held;
    for (int r = 1; r <= kReelCount; ++r)
        if (spin.held[r - 1]) held.push_back(r);
    w.list(held, [&](int r) { w.number(r); });
    w.field("multiplier", spin.multiplier);
    writePays(w, spin);
    w.field("win", spin.win);
    w.raw("}");
}

// One game per call, spread over lines at the breaks below; the reader looks fields up by key, so
// order and line breaks carry no meaning for it.
void writeGame(Writer& w, const GameRecord& g) {
    w.raw("    {");
    w.field("time", g.time, true);
    w.field("player", g.player);
    w.field("machinepay", g.machinepay);
    w.field("lines", g.lines);
    w.field("betperline", g.betperline);
    w.field("stake", g.stake);
    w.raw(",\n     ");
    w.field("creditbefore", g.creditbefore, true);
    w.field("creditafter", g.creditafter);
    w.field("coinsin", g.coinsin);
    w.raw(",\n     ");
    w.key("stops", true);
    w.list(g.spin.stops, [&](int s) { w.number(s); });
    w.field("win", g.spin.win);
    writePays(w, g.spin);
    w.raw(",\n     ");
    w.key("feature", true);
    if (!g.feature) {
        w.raw("null");
    } else {
        const FeatureRecord& f = *g.feature;
        w.raw("{\"throws\": ");
        w.list(f.throws, [&](const DiceRecord& d) {
            w.raw("{");
            w.field("after", d.after, true);
            w.key("dice");
            w.list(d.faces, [&](int face) { w.number(face); });
            w.field("total", d.total());
            w.raw("}");
        });
        w.raw(",\n       \"spins\": [");
        for (std::size_t i = 0; i < f.spins.size(); ++i) {
            w.raw(i ? ",\n         " : "\n         ");
            writeFreeSpin(w, f.spins[i]);
        }
        w.raw("],\n       ");
        w.field("total", f.total, true);
        w.key("taken");
        // A feature not yet taken has an empty time, written as null; takenAt turns null back into
        // empty and refuses an empty text, so a stored game reads back with the same taken state.
        if (f.taken.empty()) w.raw("null");
        else w.string(f.taken);
        w.raw("}");
    }
    w.raw(",\n     ");
    w.key("gamble", true);
    if (!g.gamble) {
        w.raw("null");
    } else {
        const GambleRecord& gb = *g.gamble;
        w.raw("{");
        w.field("risked", gb.risked, true);
        w.key("guesses");
        w.list(gb.guesses, [&](const GuessRecord& q) {
            w.raw("{");
            w.field("card", cardName(q.card), true);
            w.field("guess", guessName(q.guess));
            w.key("won");
            w.raw(q.won ? "true" : "false");
            w.field("atrisk", q.atrisk);
            w.raw("}");
        });
        w.key("collected");
        // No collected sum is written as null and read back as an empty optional.
        if (gb.collected) w.number(*gb.collected);
        else w.raw("null");
        w.raw("}");
    }
    w.key("finished");
    w.raw(g.finished ? "true" : "false");
    w.raw("}");
}

// ---- Reading --------------------------------------------------------------------------------

// Money beyond this is no game's: it could only come from a hand-edited file, and keeping it out
// keeps the credit chain's sums far from overflow.
constexpr std::int64_t kMoneyLimit = 1'000'000'000'000'000;
// No feature plays anything like this many free spins; a file claiming more is not read.
constexpr std::size_t kMaxFreeSpins = 20'000;
// A gamble with more guesses than this drops its game.
constexpr std::size_t kMaxGuesses = 1'000;

// Thrown by fail and caught once per game in historyFromJson, so a bad field drops only the game
// holding it.
struct Unreadable {
    std::string what;
};

[[noreturn]] void fail(std::string what) { throw Unreadable{std::move(what)}; }

// A key that is absent and a value cut short both fail, so no reader sees a half-read value.
const Json& member(const Json& object, std::string_view key) {
    const Json* v = object.find(key);
    if (!v) fail("`" + std::string(key) + "` is missing");
    if (!v->complete) fail("`" + std::string(key) + "` is cut short");
    return *v;
}

// Bounds are inclusive; a NotWhole value always fails, so "pay": 2e3 drops the game even though
// its value is whole.
std::int64_t wholeIn(const Json& v, std::string_view key, std::int64_t low, std::int64_t high) {
    if (v.kind != Json::Kind::Whole || v.whole < low || v.whole > high)
        fail("`" + std::string(key) + "` is not a whole number from " + std::to_string(low) + " to " +
             std::to_string(high));
    return v.whole;
}

std::int64_t wholeAt(const Json& object, std::string_view key, std::int64_t low, std::int64_t high) {
    return wholeIn(member(object, key), key, low, high);
}

std::int64_t moneyAt(const Json& object, std::string_view key) {
    return wholeAt(object, key, -kMoneyLimit, kMoneyLimit);
}

// The message lists the allowed values in their array order: a machinepay of 2 reads "`machinepay`
// is not one of 4, 3, 1".
int choiceAt(const Json& object, std::string_view key, std::span<const int> choices) {
    const Json& v = member(object, key);
    if (v.kind != Json::Kind::Whole || std::find(choices.begin(), choices.end(), v.whole) == choices.end()) {
        std::string allowed;
        for (int c : choices) allowed += (allowed.empty() ? "" : ", ") + std::to_string(c);
        fail("`" + std::string(key) + "` is not one of " + allowed);
    }
    return static_cast<int>(v.whole);
}

const std::string& textAt(const Json& object, std::string_view key) {
    const Json& v = member(object, key);
    if (v.kind != Json::Kind::String) fail("`" + std::string(key) + "` is not a text");
    return v.text;
}

bool boolAt(const Json& object, std::string_view key) {
    const Json& v = member(object, key);
    if (v.kind != Json::Kind::Bool) fail("`" + std::string(key) + "` is not true or false");
    return v.boolean;
}

const Json& arrayAt(const Json& object, std::string_view key) {
    const Json& v = member(object, key);
    if (v.kind != Json::Kind::Array) fail("`" + std::string(key) + "` is not a list");
    return v;
}

const Json& objectIn(const Json& v, std::string_view what) {
    if (v.kind != Json::Kind::Object) fail(std::string(what) + " is not an object");
    return v;
}

// Exactly kReelCount entries, each a 1-based stop from 1 to kStops.
std::array<int, kReelCount> stopsAt(const Json& object) {
    const Json& list = arrayAt(object, "stops");
    if (list.items.size() != kReelCount) fail("`stops` is not five stops");
    std::array<int, kReelCount> stops{};
    for (int r = 0; r < kReelCount; ++r) stops[r] = static_cast<int>(wholeIn(list.items[r], "stops", 1, kStops));
    return stops;
}

// Matches by name among the symbols isPaying accepts; fail never returns, so no value is needed
// after the loop.
Symbol payingSymbolNamed(const std::string& name) {
    for (Symbol s : kAllSymbols)
        if (isPaying(s) && symbolName(s) == name) return s;
    fail("`symbol` \"" + name + "\" is not a paying symbol");
}

// At most kLineCount paid lines, each with a line number, a paying symbol, a run of 2 up to
// kReelCount and a pay within the money limit; the same line may appear more than once.
void readPays(const Json& object, SpinRecord& spin) {
    const Json& lines = arrayAt(object, "paidlines");
    if (lines.items.size() > kLineCount) fail("`paidlines` has more than 25 lines");
    for (const Json& item : lines.items) {
        const Json& p = objectIn(item, "a paid line");
        PaidLine line;
        line.line = static_cast<int>(wholeAt(p, "line", 1, kLineCount));
        line.symbol = payingSymbolNamed(textAt(p, "symbol"));
        line.count = static_cast<int>(wholeAt(p, "count", 2, kReelCount));
        line.pay = moneyAt(p, "pay");
        spin.paidlines.push_back(line);
    }
    spin.scatters = static_cast<int>(wholeAt(object, "scatters", 0, kReelCount));
    spin.scatterpay = moneyAt(object, "scatterpay");
}

// The only values a record may hold for machinepay and for a free spin's multiplier; any other
// drops the game.
constexpr std::array<int, 3> kModeChoices = {4, 3, 1};
constexpr std::array<int, 5> kMultiplierChoices = {1, 2, 3, 5, 10};

SpinRecord readFreeSpin(const Json& v) {
    const Json& o = objectIn(v, "a free spin");
    SpinRecord spin;
    spin.stops = stopsAt(o);
    // Held reels may be 2, 3 or 4 only, each stored at its 0-based index; a reel named twice is
    // simply held.
    for (const Json& r : arrayAt(o, "held").items) {
        const auto reel = wholeIn(r, "held", 2, 4);
        spin.held[reel - 1] = true;
    }
    spin.multiplier = choiceAt(o, "multiplier", kMultiplierChoices);
    readPays(o, spin);
    spin.win = moneyAt(o, "win");
    return spin;
}

// An empty text would read as not taken, so it is refused, and null stands for that case.
std::string takenAt(const Json& o) {
    const Json& v = member(o, "taken");
    if (v.kind == Json::Kind::Null) return {};
    if (v.kind != Json::Kind::String || v.text.empty()) fail("`taken` is neither a time nor null");
    return v.text;
}

// Spins are read first so each throw's after can be checked against their count: with 3 free
// spins, after runs from 0 to 3 and at most 4 throws are accepted.
FeatureRecord readFeature(const Json& v) {
    const Json& o = objectIn(v, "`feature`");
    FeatureRecord f;
    const Json& spins = arrayAt(o, "spins");
    if (spins.items.size() > kMaxFreeSpins) fail("`spins` holds more free spins than a feature can");
    for (const Json& s : spins.items) f.spins.push_back(readFreeSpin(s));
    for (const Json& t : arrayAt(o, "throws").items) {
        const Json& d = objectIn(t, "a throw");
        DiceRecord dice;
        dice.after = static_cast<int>(wholeAt(d, "after", 0, static_cast<std::int64_t>(f.spins.size())));
        const Json& faces = arrayAt(d, "dice");
        if (faces.items.size() != 6) fail("`dice` is not six dice");
        for (int k = 0; k < 6; ++k) dice.faces[k] = static_cast<int>(wholeIn(faces.items[k], "dice", 1, 6));
        // The total must be the sum of the six faces, and with faces from 1 to 6 it lies from 6 to
        // 36.
        if (wholeAt(d, "total", 6, 36) != dice.total()) fail("a throw's `total` is not the sum of its dice");
        f.throws.push_back(dice);
        // Checked after the push, so the throw that takes the count past one more than the spins
        // is the one that fails.
        if (f.throws.size() > f.spins.size() + 1) fail("`throws` holds more throws than the spins brought");
    }
    f.total = moneyAt(o, "total");
    f.taken = takenAt(o);
    return f;
}

// Looks the text up among all values of the enumeration through the same name function the writer
// uses; an unknown text fails.
template <class E, std::size_t N>
E named(const std::string& text, std::string_view key, const std::array<E, N>& all, std::string_view (*name)(E)) {
    for (E e : all)
        if (name(e) == text) return e;
    fail("`" + std::string(key) + "` \"" + text + "\" is not known");
}

// Each guess holds the card drawn, the guess, whether it won and the amount at risk after it;
// collected is null or a money amount.
GambleRecord readGamble(const Json& v) {
    static constexpr std::array<Card, 4> kCards = {Card::Hearts, Card::Clubs, Card::Diamonds, Card::Spades};
    static constexpr std::array<Guess, 6> kGuesses = {Guess::Red,    Guess::Black,    Guess::Hearts,
                                                      Guess::Clubs, Guess::Diamonds, Guess::Spades};
    const Json& o = objectIn(v, "`gamble`");
    GambleRecord g;
    g.risked = moneyAt(o, "risked");
    const Json& guesses = arrayAt(o, "guesses");
    if (guesses.items.size() > kMaxGuesses) fail("`guesses` holds more guesses than can be read");
    for (const Json& item : guesses.items) {
        const Json& q = objectIn(item, "a guess");
        GuessRecord guess;
        guess.card = named(textAt(q, "card"), "card", kCards, &cardName);
        guess.guess = named(textAt(q, "guess"), "guess", kGuesses, &guessName);
        guess.won = boolAt(q, "won");
        guess.atrisk = moneyAt(q, "atrisk");
        g.guesses.push_back(guess);
    }
    const Json& collected = member(o, "collected");
    if (collected.kind != Json::Kind::Null) g.collected = wholeIn(collected, "collected", -kMoneyLimit, kMoneyLimit);
    return g;
}

// Fields are checked in this order and the first bad one throws, naming it; a game cut short fails
// before any field is read.
GameRecord readGame(const Json& v) {
    if (!v.complete) fail("it is cut short");
    const Json& o = objectIn(v, "it");
    GameRecord g;
    g.time = textAt(o, "time");
    g.player = textAt(o, "player");
    g.machinepay = choiceAt(o, "machinepay", kModeChoices);
    g.lines = choiceAt(o, "lines", kLineChoices);
    g.betperline = choiceAt(o, "betperline", kBetChoices);
    g.stake = moneyAt(o, "stake");
    g.creditbefore = moneyAt(o, "creditbefore");
    g.creditafter = moneyAt(o, "creditafter");
    g.coinsin = moneyAt(o, "coinsin");
    g.spin.stops = stopsAt(o);
    g.spin.win = moneyAt(o, "win");
    readPays(o, g.spin);
    // Both keys must be present; null means the game had no feature or no gamble.
    if (const Json& f = member(o, "feature"); f.kind != Json::Kind::Null) g.feature = readFeature(f);
    if (const Json& b = member(o, "gamble"); b.kind != Json::Kind::Null) g.gamble = readGamble(b);
    g.finished = boolAt(o, "finished");
    return g;
}

}  // namespace

// Writes version 1 with coinssince and one game per line. The reserve is a size guess of 256 bytes
// per spin, counting each game's spin and its free spins.
std::string historyToJson(const GameHistory& history) {
    Writer w;
    std::size_t spins = 0;
    for (const GameRecord& g : history.games) spins += 1 + (g.feature ? g.feature->spins.size() : 0);
    w.out.reserve(512 + spins * 256);
    w.raw("{");
    w.field("version", 1, true);
    w.field("coinssince", history.coinssince);
    w.raw(",\n  \"games\": [");
    for (std::size_t i = 0; i < history.games.size(); ++i) {
        w.raw(i ? ",\n" : "\n");
        writeGame(w, history.games[i]);
    }
    // An empty list closes on the same line as it opened.
    w.raw(history.games.empty() ? "]}\n" : "\n  ]}\n");
    return std::move(w.out);
}

// Only a text whose value is not an object, or that has no games list, is unreadable as a whole;
// otherwise each game is read on its own and a bad one is dropped with a note in problems, while
// positions keeps the 1-based place in the file of each game kept.
HistoryRead historyFromJson(std::string_view text) {
    HistoryRead read;
    const Json root = Parser(text).parseDocument();
    if (root.kind != Json::Kind::Object) {
        read.unreadable = true;
        read.problems.push_back("the file is not a game history (no JSON object)");
        return read;
    }
    const Json* games = root.find("games");
    if (!games || games->kind != Json::Kind::Array) {
        read.unreadable = true;
        read.problems.push_back("the file holds no `games` list");
        return read;
    }
    // A later version is still read; only what this version knows is taken.
    if (const Json* v = root.find("version"); v && v->kind == Json::Kind::Whole && v->whole > 1)
        read.problems.push_back("the file is of a later version (" + std::to_string(v->whole) +
                                "): what this version knows of it is read");
    // coinssince must be whole, complete and from 0 to the money limit; otherwise 0 is kept and
    // the problem noted.
    if (const Json* c = root.find("coinssince");
        c && c->complete && c->kind == Json::Kind::Whole && c->whole >= 0 && c->whole <= kMoneyLimit) {
        read.history.coinssince = c->whole;
    } else {
        read.problems.push_back("`coinssince` is missing or not a whole number: 0 is taken");
    }
    for (std::size_t i = 0; i < games->items.size(); ++i) {
        const std::string name = "game " + std::to_string(i + 1);
        // Counts games kept, so dropped games use up no places: reading stops at the first game
        // that would go past kHistoryGames.
        if (read.history.games.size() == kHistoryGames) {
            read.problems.push_back(name + " and after: more than " + std::to_string(kHistoryGames) +
                                    " games, the oldest are left out");
            break;
        }
        try {
            read.history.games.push_back(readGame(games->items[i]));
            read.positions.push_back(static_cast<int>(i) + 1);
        } catch (const Unreadable& e) {
            read.problems.push_back(name + ": " + e.what + "; the game is dropped");
        }
    }
    // The list being cut short is noted only when no game already says so: if the last item is
    // incomplete, readGame has reported it as cut short.
    if (!games->complete && (games->items.empty() || games->items.back().complete))
        read.problems.push_back("the file is cut short after game " + std::to_string(games->items.size()));
    return read;
}

}  // namespace kivra

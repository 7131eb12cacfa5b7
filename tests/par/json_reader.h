// SPDX-License-Identifier: GPL-3.0-or-later
// A small strict JSON reader for checking kivra-par's output: objects, arrays, strings without
// escapes beyond \" and \\, numbers, true, false, null. Throws std::runtime_error on anything else.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kivra::par::test {

// A parsed value whose `kind` says which members are filled in. A number keeps both its text as
// written and its strtod value, so a check can compare the exact digits.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string, or a number as written
    std::vector<Json> items;
    std::map<std::string, Json> fields;
    // `fields` is a map sorted by key, so this keeps the keys in the order they appeared, for
    // tests that check the written order.
    std::vector<std::string> order;  // object keys as written

    // Throws instead of inserting, so a missing key fails the check and names the key.
    const Json& at(const std::string& key) const {
        const auto it = fields.find(key);
        if (it == fields.end()) throw std::runtime_error("no key " + key);
        return it->second;
    }
};

class JsonReader {
public:
    // Reads exactly one value. Whitespace may follow it, but anything else throws: "1 2" fails
    // with "text after the value".
    static Json parse(std::string_view text) {
        JsonReader r(text);
        Json v = r.value();
        r.space();
        if (r.i_ != r.s_.size()) r.fail("text after the value");
        return v;
    }

private:
    explicit JsonReader(std::string_view s) : s_(s) {}
    // The message carries the offset where reading stopped.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at " + std::to_string(i_));
    }
    void space() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Skips whitespace first, so callers need not skip it before punctuation. When the character
    // differs, nothing is consumed.
    bool take(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    std::string string() {
        expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (static_cast<unsigned char>(s_[i_]) < 0x20) fail("control character in a string");
            if (s_[i_] == '\\') {
                ++i_;
                if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\\')) fail("unsupported escape");
            }
            out += s_[i_++];
        }
        // A string with no closing quote ends the loop at the end of the text and fails here.
        expect('"');
        return out;
    }
    Json value() {
        space();
        if (i_ >= s_.size()) fail("value expected");
        Json v;
        const char c = s_[i_];
        if (c == '{') {
            v.kind = Json::Kind::Object;
            ++i_;
            // "{}" returns at once. A trailing comma, as in {"a":1,}, makes string() fail on the
            // '}'.
            if (take('}')) return v;
            do {
                space();
                std::string key = string();
                // A repeated key throws instead of letting the later value win.
                if (v.fields.count(key)) fail("duplicate key " + key);
                expect(':');
                v.order.push_back(key);
                v.fields[key] = value();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            v.kind = Json::Kind::Array;
            ++i_;
            if (take(']')) return v;
            do v.items.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.kind = Json::Kind::String;
            v.text = string();
        } else if (s_.substr(i_, 4) == "true" || s_.substr(i_, 5) == "false") {
            v.kind = Json::Kind::Bool;
            v.boolean = s_[i_] == 't';
            i_ += v.boolean ? 4 : 5;
        } else if (s_.substr(i_, 4) == "null") {
            // Null keeps the default Kind::Null.
            i_ += 4;
        } else {
            // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
            const std::size_t start = i_;
            auto digits = [&] {
                const std::size_t from = i_;
                while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
                if (i_ == from) fail("digits expected");
            };
            // A lone "-" reaches digits() with nothing to read and fails with "digits expected".
            if (s_[i_] == '-') ++i_;
            // A leading zero takes no more digits: "012" reads 0 and then fails on the "12" after
            // it.
            if (i_ < s_.size() && s_[i_] == '0') {
                ++i_;
            } else {
                digits();
            }
            if (i_ < s_.size() && s_[i_] == '.') {
                ++i_;
                digits();
            }
            if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
                ++i_;
                if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
                digits();
            }
            v.kind = Json::Kind::Number;
            v.text = std::string(s_.substr(start, i_ - start));
            // `text` keeps the exact form, so "1.50" keeps its trailing zero, while `number` holds
            // 1.5.
            v.number = std::strtod(v.text.c_str(), nullptr);
        }
        return v;
    }

    // A view into the caller's text, which parse finishes reading before it returns. The strings
    // in the result are copies.
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace kivra::par::test

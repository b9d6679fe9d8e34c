#pragma once
// A small JSON writer: builds one compact JSON text, placing commas itself.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number);
    JsonWriter& value(long long number);
    // Shortest text that reads back as the same float; non-finite numbers become null.
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& null();

    const std::string& text() const { return out_; }

private:
    void separate();

    std::string out_;
    // One entry per open container: true once it holds a member.
    std::vector<bool> hasMember_;
    bool afterKey_ = false;
};

// `text` as a JSON string literal, quotes included. UTF-8 passes through; control characters are
// escaped; bytes that are not valid UTF-8 become U+FFFD so the output is always valid JSON.
std::string jsonQuote(std::string_view text);

}  // namespace sim

/*
 * Parses a property list with GLib's markup parser, using callbacks that track the open elements
 * in a ParseState. startElement admits only plist, then dict, then key or string directly inside
 * the dict. text collects the characters of key and string elements, and endElement pairs each key
 * with the following string in a JSON object. Any other element, a key without a value, or a value
 * without a key makes a callback set a GError, which ends the parse with that message. read loads
 * a file and puts its path in front of parse's error.
 */
#include "growth/PropertyListReader.h"

#include "kit/ReadWholeFile.h"

#include <glib.h>
#include <memory>
#include <vector>

namespace {

// What the parser has seen so far: the open elements and the key waiting for its value.
struct ParseState {
    std::vector<std::string> open;
    // Set when a key closes and cleared when its string closes; a second key while it is still set
    // is an error.
    std::optional<std::string> key;
    // Cleared at every start tag, so at an end tag it holds only the text of the element being
    // closed.
    std::string text;
    kit::Json dictionary = kit::Json::object();
    // Lets parse tell an empty dictionary, which is accepted, from input that has no dictionary at
    // all.
    bool sawDictionary = false;
};

void fail(GError** error, const std::string& message) {
    g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, message.c_str());
}

// The element a value or key may stand in: plist > dict > key|string.
bool insideTopDictionary(const ParseState& state) {
    return state.open.size() == 2 && state.open[0] == "plist" && state.open[1] == "dict";
}

void startElement(GMarkupParseContext*, const gchar* name, const gchar**, const gchar**, gpointer data,
                  GError** error) {
    auto& state = *static_cast<ParseState*>(data);
    const std::string element = name;
    const bool expected = (state.open.empty() && element == "plist") ||
                          (state.open.size() == 1 && element == "dict") ||
                          (insideTopDictionary(state) && (element == "key" || element == "string"));
    // Setting the error makes GLib stop parsing, and the element is not pushed.
    if (!expected) {
        fail(error, "unexpected <" + element + "> in a dictionary of texts");
        return;
    }
    state.open.push_back(element);
    state.sawDictionary = state.sawDictionary || element == "dict";
    state.text.clear();
}

void endElement(GMarkupParseContext*, const gchar* name, gpointer data, GError** error) {
    auto& state = *static_cast<ParseState*>(data);
    const std::string element = name;
    state.open.pop_back();
    if (element == "key") {
        if (state.key) {
            fail(error, "the key \"" + *state.key + "\" has no value");
            return;
        }
        state.key = state.text;
    } else if (element == "string") {
        if (!state.key) {
            fail(error, "a value without a key");
            return;
        }
        // A repeated key replaces the value stored under the earlier one.
        state.dictionary[*state.key] = state.text;
        state.key.reset();
    } else if (element == "dict" && state.key) {
        fail(error, "the key \"" + *state.key + "\" has no value");
    }
}

void text(GMarkupParseContext*, const gchar* text, gsize length, gpointer data, GError**) {
    auto& state = *static_cast<ParseState*>(data);
    // Text outside key and string, such as the whitespace between elements, is dropped.
    if (!state.open.empty() && (state.open.back() == "key" || state.open.back() == "string"))
        state.text.append(text, length);
}

} // namespace

std::optional<kit::Json> PropertyListReader::parse(std::string_view xml, std::string& error) {
    const GMarkupParser parser{startElement, endElement, text, nullptr, nullptr};
    ParseState state;
    std::unique_ptr<GMarkupParseContext, decltype(&g_markup_parse_context_free)> context(
        g_markup_parse_context_new(&parser, G_MARKUP_PREFIX_ERROR_POSITION, &state, nullptr),
        g_markup_parse_context_free);
    GError* failure = nullptr;
    // end_parse catches input that stops inside an open element, and it runs only if the parse
    // itself succeeded.
    const bool parsed =
        g_markup_parse_context_parse(context.get(), xml.data(), static_cast<gssize>(xml.size()), &failure) &&
        g_markup_parse_context_end_parse(context.get(), &failure);
    if (!parsed) {
        // The fallback message covers a failure that left no GError behind.
        error = failure ? failure->message : "malformed property list";
        g_clear_error(&failure);
        return std::nullopt;
    }
    if (!state.sawDictionary) {
        error = "the property list holds no dictionary";
        return std::nullopt;
    }
    return std::move(state.dictionary);
}

std::optional<kit::Json> PropertyListReader::read(const std::filesystem::path& path, std::string& error) {
    const auto bytes = kit::readWholeFile(path);
    if (!bytes) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    auto dictionary = parse(*bytes, error);
    if (!dictionary)
        error = path.string() + ": " + error;
    return dictionary;
}

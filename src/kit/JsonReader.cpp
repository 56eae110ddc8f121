/*
 * Parses JSON text into a Json value through the library's SAX interface, so nesting depth is
 * checked as each container opens rather than after the whole value is built. BoundedBuilder
 * receives the parser's events in document order and keeps a stack of open containers. Each scalar
 * or new container goes into the innermost open one, under the last key seen when that container
 * is an object. Objects are filled through an IndexedJsonObject wrapped around each, and when
 * parsing stops the builder's message is passed out.
 */
#include "kit/JsonReader.h"

#include "kit/IndexedJsonObject.h"

#include <optional>
#include <utility>
#include <vector>

namespace kit {

namespace {

// Builds the value from the parser's events; each object under construction keeps an index of its keys.
class BoundedBuilder {
public:
    explicit BoundedBuilder(std::size_t maxDepth) : m_maxDepth(maxDepth) {}

    bool null() { return add(Json()); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return add(Json(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    // The key is held until the next value event, and place() moves it into the open object.
    bool key(std::string& name) {
        m_key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The last token read and the library's exception are ignored, so the message carries only
        // the byte position and never the text itself.
        m_problem = "is not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    const std::string& problem() const { return m_problem; }
    Json take() { return std::move(m_root); }

private:
    // One entry per container being filled: where it lives and, for objects only, the index that
    // inserts its keys.
    struct Open {
        Json* container;
        std::optional<IndexedJsonObject> object;
    };

    // Returns where the value now lives.
    Json* place(Json value) {
        // With no container open, the value is the whole document.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Open& parent = m_open.back();
        if (parent.object)
            return &parent.object->set(std::move(m_key), std::move(value));
        // The pointer to the pushed element is used only while it is the innermost open container,
        // and nothing else is pushed into this array until it closes.
        auto& items = parent.container->get_ref<Json::array_t&>();
        items.push_back(std::move(value));
        return &items.back();
    }

    bool add(Json value) {
        place(std::move(value));
        return true;
    }

    bool open(Json container) {
        // The check comes before placing, so with a limit of 128 the 129th nested opening fails
        // and the parse stops.
        if (m_open.size() >= m_maxDepth) {
            m_problem = "nests deeper than " + std::to_string(m_maxDepth) + " levels";
            return false;
        }
        Json* placed = place(std::move(container));
        m_open.push_back({placed, std::nullopt});
        // Only objects get an index, built around the Json that now sits in its parent or at the
        // root.
        if (placed->is_object())
            m_open.back().object.emplace(*placed);
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    std::size_t m_maxDepth;
    std::vector<Open> m_open;
    std::string m_key;
    Json m_root;
    std::string m_problem;
};

} // namespace

std::optional<Json> JsonReader::parse(std::string_view text, std::string* problem, std::size_t maxDepth) {
    BoundedBuilder builder(maxDepth);
    // The last argument makes the parse fail unless the value ends the input.
    const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true);
    if (!parsed) {
        if (problem)
            *problem = builder.problem().empty() ? "is not valid JSON" : builder.problem();
        return std::nullopt;
    }
    return builder.take();
}

} // namespace kit

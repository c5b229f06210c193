#include "formats/xml/xml_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/failure.h"

namespace hintloom {

namespace {

// Far beyond the XML of the largest puzzle a person makes, and small enough that the document tree
// stays within memory a few times that.
constexpr uint64_t kMaxXmlBytes = uint64_t{64} << 20;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

XmlFile::XmlFile(const DescriptionSource& source)
    : name_(source.name()), text_(BytesOf(source)), places_(text_) {
    pugi::xml_parse_result parsed = document_.load_buffer(
        text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!parsed) {
        std::string reason = parsed.description();
        if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] += 'a' - 'A';
        TextPlace place = places_.At(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)));
        throw Failure(name_, place.line, place.column, "malformed XML: " + reason);
    }
}

pugi::xml_node XmlFile::Root() {
    pugi::xml_node root;
    for (pugi::xml_node node : document_.children()) {
        if (node.type() != pugi::node_element) continue;
        if (root) {
            Refuse(node, "<" + Clipped(node.name()) + "> follows the root element <" +
                             Clipped(root.name()) + ">; a document has one root");
        }
        root = node;
    }
    return root;
}

void XmlFile::Refuse(pugi::xml_node at, const std::string& reason) {
    TextPlace place = PlaceOf(at);
    throw Failure(name_, place.line, place.column, reason);
}

// A source holds the text of a small file; a large one is read here, up to a bound.
std::string XmlFile::BytesOf(const DescriptionSource& source) const {
    if (source.HoldsText()) return source.text();
    if (source.size() > kMaxXmlBytes) {
        throw Failure(name_,
                      "holds more than 64 MiB, which no XML puzzle file needs; is it the right "
                      "file?");
    }
    std::ifstream file(source.path(), std::ios::binary);
    if (!file) throw Failure(name_, std::string("cannot open: ") + std::strerror(errno));
    std::string bytes(static_cast<size_t>(source.size()), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) throw Failure(name_, std::string("cannot read: ") + std::strerror(errno));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

// An element is placed at its '<'; pugixml gives the offset of its name.
TextPlace XmlFile::PlaceOf(pugi::xml_node node) {
    ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return {};
    if (node.type() == pugi::node_element && offset > 0) --offset;
    return places_.At(static_cast<size_t>(offset));
}

std::string TextOf(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

std::string Flowed(std::string_view text) {
    std::string flowed;
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && IsXmlSpace(text[end])) ++end;
        if (end == at) {
            flowed += text[at++];
            continue;
        }
        std::string_view space = text.substr(at, end - at);
        if (space.find_first_of("\r\n") == std::string_view::npos) {
            flowed += space;
        } else if (at > 0 && end < text.size()) {
            flowed += ' ';
        }
        at = end;
    }
    return flowed;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string AttributeOr(pugi::xml_node node, const char* name, const char* fallback) {
    std::string value = node.attribute(name).value();
    return value.empty() ? fallback : value;
}

}  // namespace hintloom

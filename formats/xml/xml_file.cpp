#include "formats/xml/xml_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/failure.h"
#include "formats/xml/wide_text.h"

namespace hintloom {

namespace {

// Far beyond the XML of the largest puzzle a person makes, and small enough that the document tree
// stays within memory a few times that.
constexpr uint64_t kMaxXmlBytes = uint64_t{64} << 20;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

XmlFile::XmlFile(const TextSource& source)
    : name_(source.name()), text_(Utf8TextOf(source)), places_(text_) {
    // A text that comes first in its element is kept in the element, not in a node of its own,
    // which halves the tree of a file of many counts.
    pugi::xml_parse_result parsed = document_.load_buffer(
        text_.data(), text_.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata,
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

// The source's own text where it holds one, so that the bytes are held once; else those read
// here. Either way as UTF-8.
std::string_view XmlFile::Utf8TextOf(const TextSource& source) {
    std::string_view bytes;
    if (source.HoldsText()) {
        RequireWholeLines(source.text());
        bytes = source.text();
    } else {
        read_ = BytesOf(source);
        bytes = read_;
    }
    std::optional<WideEncoding> encoding = WideEncodingOf(bytes);
    if (!encoding) return bytes;
    WideDecoding decoded = Utf8Of(bytes, *encoding);
    read_ = std::move(decoded.utf8);
    if (!decoded.whole) {
        TextPlace place = TextPlaces(read_).At(read_.size());
        throw Failure(name_, place.line, place.column,
                      std::string("malformed ") + NameOf(*encoding) +
                          ": a character here is broken (a lone surrogate, a code beyond "
                          "U+10FFFF, or a file cut off inside a character)");
    }
    return read_;
}

// A source holds the text of a small file; a large one is read here, up to a bound. Its size is
// not trusted: it may grow meanwhile, and files such as those of /proc claim none.
std::string XmlFile::BytesOf(const TextSource& source) const {
    if (source.size() > kMaxXmlBytes) RefuseAsTooLarge();
    int fd = open(source.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Failure(name_, std::string("cannot open: ") + std::strerror(errno));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(std::min(source.size(), kMaxXmlBytes + 1)));
    char chunk[1 << 16];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            close(fd);
            throw Failure(name_, std::string("cannot read: ") + std::strerror(error));
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
        if (bytes.size() > kMaxXmlBytes) {
            close(fd);
            RefuseAsTooLarge();
        }
    }
    close(fd);
    return bytes;
}

void XmlFile::RefuseAsTooLarge() const {
    throw Failure(name_,
                  "holds more than 64 MiB, which no XML puzzle file needs; is it the right file?");
}

// A stream is read as a description is, which stops after a line longer than any description
// holds; XML may well be one long line, so it is refused rather than read cut short.
void XmlFile::RequireWholeLines(const std::string& text) const {
    size_t lastEnd = text.find_last_of("\r\n");
    size_t lastStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    if (text.size() - lastStart <= kMaxLineBytes) return;
    throw Failure(name_, TextPlaces(text).At(lastStart).line,
                  "the line is longer than 1 MiB, more than XML read from a stream may hold in "
                  "one line; save it as a file and import that");
}

// An element is placed at its '<'; pugixml gives the offset of its name.
TextPlace XmlFile::PlaceOf(pugi::xml_node node) {
    ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return {};
    if (node.type() == pugi::node_element && offset > 0) --offset;
    return places_.At(static_cast<size_t>(offset));
}

std::string TextOf(pugi::xml_node node) {
    std::string text = node.value();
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

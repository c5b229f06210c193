#include "support/xml_check.h"

#include <string_view>

namespace hintloom::testing {

namespace {

bool IsXmlCharacter(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Why `text` is not UTF-8 of XML characters only, or "".
std::string WhyNotXmlText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (size == 0 || at + size > text.size()) return "no UTF-8 at byte " + std::to_string(at);
        auto code = static_cast<char32_t>(size == 1 ? lead : lead & (0x7F >> size));
        for (size_t k = 1; k < size; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        }
        if (!IsXmlCharacter(code)) {
            return "character " + std::to_string(code) + " at byte " + std::to_string(at);
        }
        at += size;
    }
    return {};
}

std::string WhyNotXmlTree(pugi::xml_node node) {
    if (std::string why = WhyNotXmlText(node.value()); !why.empty()) return why;
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (std::string why = WhyNotXmlText(attribute.value()); !why.empty()) return why;
    }
    for (pugi::xml_node child : node.children()) {
        if (std::string why = WhyNotXmlTree(child); !why.empty()) return why;
    }
    return {};
}

}  // namespace

ReadXml::ReadXml(const std::string& bytes) {
    pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(),
                             pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        problem = std::string("malformed: ") + parsed.description() + " at byte " +
                  std::to_string(parsed.offset);
    } else if (std::string raw = WhyNotXmlText(bytes); !raw.empty()) {
        problem = "holds " + raw;
    } else if (std::string referred = WhyNotXmlTree(document); !referred.empty()) {
        problem = "refers to " + referred;
    }
}

std::string ReadXml::TextOf(const char* name) const {
    pugi::xml_node found = document.find_node(
        [&](pugi::xml_node node) { return std::string_view(node.name()) == name; });
    return found.text().get();
}

size_t ReadXml::CountOf(const char* name) const {
    return document.select_nodes((std::string("//") + name).c_str()).size();
}

}  // namespace hintloom::testing

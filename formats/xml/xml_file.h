#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "base/source.h"
#include "formats/xml/text_places.h"

namespace hintloom {

// The whole document, parsed, and where its nodes lie in the file; UTF-16 and UTF-32 are read as
// UTF-8. A Failure, placed at the line and column, for a document that is no well-formed XML or
// holds more than one root element. It may hold the source's text, so it must not outlive it.
class XmlFile {
  public:
    explicit XmlFile(const TextSource& source);

    const std::string& name() const { return name_; }
    // The one root element.
    pugi::xml_node Root();
    int LineOf(pugi::xml_node node) { return PlaceOf(node).line; }
    [[noreturn]] void Refuse(pugi::xml_node at, const std::string& reason);

  private:
    std::string_view Utf8TextOf(const TextSource& source);
    std::string BytesOf(const TextSource& source) const;
    [[noreturn]] void RefuseAsTooLarge() const;
    void RequireWholeLines(const std::string& text) const;
    TextPlace PlaceOf(pugi::xml_node node);

    std::string name_;
    std::string read_;  // the bytes, when the source holds none or they were not UTF-8
    std::string_view text_;
    TextPlaces places_;
    pugi::xml_document document_;
};

// The text an element holds directly, CDATA sections included.
std::string TextOf(pugi::xml_node node);

// A text as the file means it: white space that holds a line end only lays the file out, so it
// becomes one space, or nothing at either end; other spaces and tabs are the text's own.
std::string Flowed(std::string_view text);

// Without the XML white space (space, tab, CR, LF) at either end.
std::string_view Trimmed(std::string_view text);

// An attribute's value, or `fallback` where it is missing or empty.
std::string AttributeOr(pugi::xml_node node, const char* name, const char* fallback);

}  // namespace hintloom

#pragma once

#include <pugixml.hpp>
#include <string>

namespace hintloom::testing {

// A file's bytes read as an XML 1.0 reader must read them. pugixml itself lets characters through
// that XML cannot hold, written out or as references, so those are looked for too.
struct ReadXml {
    explicit ReadXml(const std::string& bytes);

    pugi::xml_document document;
    std::string problem;  // empty when the bytes are sound XML 1.0

    // The text of the first element named `name` anywhere in the document, "" when there is none.
    std::string TextOf(const char* name) const;
    size_t CountOf(const char* name) const;
};

}  // namespace hintloom::testing

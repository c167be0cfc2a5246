// The character references of an XML attribute value, as the vcproj and
// vcxproj files write "&", "<", quotes and other characters in a path.
#ifndef RUKC_DISCOVERY_XML_REFERENCES_H_
#define RUKC_DISCOVERY_XML_REFERENCES_H_

#include <string>
#include <string_view>

// `value` with each reference replaced by its character: "&amp;", "&lt;",
// "&gt;", "&quot;", "&apos;", "&#N;" and "&#xH;". A numeric reference
// below 0x80 gives its byte; one above gives the character's UTF-8 bytes,
// as the character itself stands in a vcxproj file, which is UTF-8. A
// reference that is not well formed, or names no character XML allows
// (0, a surrogate, past 0x10FFFF), stays as written.
std::string DecodeXmlReferences(std::string_view value);

#endif  // RUKC_DISCOVERY_XML_REFERENCES_H_

/*
 * Checks that DecodeXmlReferences turns well-formed references into UTF-8 and copies everything
 * else through unchanged, first with a table for each side and then with both kinds mixed in one
 * string.
 */
#include "discovery/xml_references.h"

#include <gtest/gtest.h>

TEST(DecodeXmlReferences, EachReferenceIsItsCharacter) {
  struct Case {
    const char* value;
    const char* decoded;
  } cases[] = {
      {"a&amp;b.h", "a&b.h"},
      {"&lt;&gt;&quot;&apos;", "<>\"'"},
      {"&#65;&#x42;&#x6a;&#x6A;", "ABjj"},
      {"&#0000000000065;", "A"},  // leading zeros are digits like any
      {"&#x3042;.h", "\xE3\x81\x82.h"},                // あ, as UTF-8
      {"&#233;", "\xC3\xA9"},                          // é
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},              // the last character
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"no references", "no references"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeXmlReferences(c.value), c.decoded) << c.value;
}

// Names and the hex "x" count only in lower case. Zero, the surrogates D800 to DFFF and values
// from 110000 hex (1114112) up are refused, as are the two longest numbers, which do not fit in 64
// bits.
TEST(DecodeXmlReferences, MalformedOrOutOfRangeStaysAsWritten) {
  const char* const kept[] = {
      "a&b.h",       "&",          "&;",           "&amp",        "&AMP;",       "&nbsp;",
      "&#;",         "&#x;",       "&#X41;",       "&#12a;",      "&#xG;",       "&# 65;",
      "&#0;",        "&#x0;",      "&#xD800;",     "&#xDFFF;",    "&#x110000;",  "&#1114112;",
      "&#99999999999999999999;",   "&#xFFFFFFFFFFFFFFFF41;",      "&#-1;",       "&#x-1;",
  };
  for (const char* value : kept) EXPECT_EQ(DecodeXmlReferences(value), value) << value;
  // A broken reference leaves the good ones around it decoded.
  EXPECT_EQ(DecodeXmlReferences("&&amp;"), "&&");
  // The first "&" meets no semicolon before the next one, so it stays and "&lt;" is still decoded.
  EXPECT_EQ(DecodeXmlReferences("&amp&lt;"), "&amp<");
  EXPECT_EQ(DecodeXmlReferences("&#x110000;&#x41;&"), "&#x110000;A&");
}

// The heads of the blocks whose braces the conditional block check leaves
// out of its balance: a linkage block (extern "C" { ... }) and a namespace
// (namespace Name { ... }). Their braces wrap whole headers, often under
// "#ifdef __cplusplus", without being part of what the header declares.
#ifndef RUKC_READER_BLOCK_HEADS_H_
#define RUKC_READER_BLOCK_HEADS_H_

#include <cstddef>
#include <string_view>

// The position just after the head that `line` begins with and the blanks
// after it, or kNoPosition when it begins with none; `first` is the position
// past the line's leading blanks. A head is `extern "..."` (a literal with a
// backslash or a line feed in it names no linkage) or "namespace", then
// optionally a name (a letter or "_", then letters, digits, "_" and ":").
std::size_t BlockHeadEnd(std::string_view line, std::size_t first);

// True when the line holds nothing but its head (`head_end` is its
// BlockHeadEnd): the block's "{" may come on the next code line.
bool IsHeadAlone(std::string_view line, std::size_t head_end);

// Whether the first "{" of the line opens such a block: it follows the head
// on the line, or begins the line after a head alone.
bool OpensHeadedBlock(std::string_view line, std::size_t first, std::size_t head_end,
                      bool after_head);

#endif  // RUKC_READER_BLOCK_HEADS_H_

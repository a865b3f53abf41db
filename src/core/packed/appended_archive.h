#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Where the bytes appended to an executable image begin. Understands PE images
// (32- and 64-bit) and ELF images (32- and 64-bit, either byte order).
//
// PE: the end of the last entry of the section table, in table order. The table
// is found through the optional-header size that the file header records.
// ELF: the furthest end of the section header table, of any section's file data
// (NOBITS sections have none) and of any segment's file data.
//
// Every read is bounds-checked: a truncated or malformed image gives nullopt.
// The result may equal `size` (nothing appended); it is never larger.
std::optional<std::size_t> FindAppendedArchive(const std::uint8_t* bytes, std::size_t size);

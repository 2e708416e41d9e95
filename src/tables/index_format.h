#pragma once

#include <cstddef>
#include <cstdint>

/// The compound index file (CDX): B-trees in pages of 512 bytes, linked by byte offsets. Numbers
/// are little-endian unless marked.
///
/// Each tag has a header of two pages, and its root follows it. The file begins with a tag of its
/// own, the directory: its keys are the names of the tags, its record numbers their headers.
///
///     header    0 u32 root   12 u16 key length   14 options   15 signature
///              36 in the directory's only: the stamp of its set (tables/stamp.h)
///             502 u16 descending   504 u16 offset and 506 u16 length of the FOR expression
///             508 u16 offset and 510 u16 length of the key expression;   512 both, each with a NUL
///
///     page      0 u16 attributes   2 u16 keys   4 u32 left and 8 u32 right sibling
///
///     interior 12 for each child: its last key, that key's record (big-endian u32) and the
///                 child's offset (big-endian u32)
///
///     leaf     12 u16 free bytes   14 u32 record mask   18 duplicate mask   19 trail mask
///              20 record bits   21 duplicate bits   22 trail bits   23 bytes per entry
///              24 the entries: record, duplicate count and trail count, from the low bits up
///
/// A leaf stores of each key only what lies between the bytes that it shares with the key before
/// (duplicate) and its padding (trail). These rests are stacked backwards from the end of the page.
/// Equal keys are in record order.
namespace zol::tables::cdx {

inline constexpr size_t kPageSize = 512;
inline constexpr size_t kHeaderSize = 2 * kPageSize;
inline constexpr size_t kMostKeyLength = 240;
inline constexpr size_t kTagNameLength = 10;
inline constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

// In a header.
inline constexpr size_t kKeyLengthAt = 12;
inline constexpr size_t kOptionsAt = 14;
inline constexpr size_t kSignatureAt = 15;
inline constexpr size_t kFilterOffsetAt = 504;
inline constexpr size_t kFilterLengthAt = 506;
inline constexpr size_t kExpressionLengthAt = 510;
inline constexpr std::uint8_t kUniqueOption = 0x01;
inline constexpr std::uint8_t kCompoundOptions = 0x60;
inline constexpr std::uint8_t kDirectoryOption = 0x80;
inline constexpr char kTreeSignature = 1;
inline constexpr char kBitmapSignature = 5;

// In a page.
inline constexpr size_t kKeyCountAt = 2;
inline constexpr size_t kLeftAt = 4;
inline constexpr size_t kRightAt = 8;
inline constexpr size_t kChildrenAt = 12;
inline constexpr size_t kChildLinkSize = 8;
inline constexpr char kRootAttribute = 1;
inline constexpr char kLeafAttribute = 2;

// In a leaf.
inline constexpr size_t kFreeBytesAt = 12;
inline constexpr size_t kRecordMaskAt = 14;
inline constexpr size_t kDuplicateMaskAt = 18;
inline constexpr size_t kTrailMaskAt = 19;
inline constexpr size_t kRecordBitsAt = 20;
inline constexpr size_t kDuplicateBitsAt = 21;
inline constexpr size_t kTrailBitsAt = 22;
inline constexpr size_t kEntrySizeAt = 23;
inline constexpr size_t kEntriesAt = 24;

}  // namespace zol::tables::cdx

/*
 * Stores rows in large blocks. beginRow() reserves an aligned header of 32-bit end offsets, each
 * add writes the field's bytes at the cursor and records its end offset, and endRow() keeps the
 * row's start. RowView later reads a field between the previous field's end offset and its own.
 */
#include "store/row_buffer.h"

#include "common/regional.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace store {

namespace {

// Blocks grow from small (a probe keeps one row) to 1 MB (a history keeps 200,000 rows).
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = std::size_t(1) << 20;
// A row's end offsets are 32-bit; rows start at a multiple of their size.
constexpr std::size_t kAlign = alignof(std::uint32_t);

char* aligned(char* p)
{
    const auto value = reinterpret_cast<std::uintptr_t>(p);
    // Rounds up to a multiple of kAlign; with kAlign 4, address 1003 becomes 1004 and 1004 stays.
    return reinterpret_cast<char*>((value + kAlign - 1) & ~std::uintptr_t(kAlign - 1));
}

} // namespace

// ---- RowView ----

int RowView::columnCount() const
{
    return rows_->columns_;
}

bool RowView::isNull(int column) const
{
    if (column < 0 || column >= rows_->columns_)
        return true;
    return (rows_->end(index_, column) & RowBuffer::kNull) != 0;
}

std::string_view RowView::bytes(int column) const
{
    if (column < 0 || column >= rows_->columns_)
        return {};
    const char* data =
        rows_->rows_[size_t(index_)] + std::size_t(rows_->columns_) * sizeof(RowBuffer::Offset);
    // A field starts where the one before ended, with the NULL flag cleared: ends 3 then 3|kNull
    // make the second field empty and NULL.
    const RowBuffer::Offset begin = column == 0 ? 0 : (rows_->end(index_, column - 1) & ~RowBuffer::kNull);
    const RowBuffer::Offset end = rows_->end(index_, column) & ~RowBuffer::kNull;
    return std::string_view(data + begin, end - begin);
}

QString RowView::text(int column) const
{
    if (isNull(column))
        return QString();
    const std::string_view b = bytes(column);
    // An empty text stays a non-null QString, unlike SQL NULL.
    return b.empty() ? QString(QLatin1String("")) : QString::fromUtf8(b.data(), qsizetype(b.size()));
}

std::optional<double> RowView::number(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return regional::toDoubleUtf8(bytes(column));
}

// ---- RowBuffer ----

RowBuffer::RowBuffer(int columns) : columns_(std::max(0, columns)) {}

RowBuffer::~RowBuffer() = default;

void RowBuffer::grow(std::size_t bytes)
{
    // The row being written moves to a new block as a whole.
    const std::size_t written = rowStart_ ? std::size_t(cursor_ - rowStart_) : 0;
    // Each new block doubles the last one, from 4096 bytes up to 1 MB, but is always large enough
    // for the partial row, the request and the alignment slack.
    std::size_t size = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
    size = std::max(size, written + bytes + kAlign);
    Block block{std::make_unique_for_overwrite<char[]>(size), size};
    char* start = aligned(block.data.get());
    // Older blocks are kept, so the start pointers of rows already kept stay valid.
    if (written > 0)
        std::memcpy(start, rowStart_, written);
    rowStart_ = start;
    cursor_ = start + written;
    blockEnd_ = block.data.get() + size;
    blocks_.push_back(std::move(block));
}

void RowBuffer::tooLong()
{
    throw std::length_error("a row of more than 2 GB");
}

void RowBuffer::beginRow()
{
    rowStart_ = nullptr;
    field_ = 0;
    const std::size_t headerBytes = std::size_t(columns_) * sizeof(Offset);
    if (cursor_)
        cursor_ = std::min(aligned(cursor_), blockEnd_);
    if (std::size_t(blockEnd_ - cursor_) < headerBytes || !cursor_)
        grow(headerBytes);
    rowStart_ = cursor_;
    cursor_ += headerBytes;
}

void RowBuffer::addText(const QString& text)
{
    if (text.isNull()) {
        addNull();
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    addText(utf8.constData(), std::size_t(utf8.size()));
}

void RowBuffer::endRow()
{
    while (field_ < columns_)
        addNull();
    rows_.push_back(rowStart_);
    rowStart_ = nullptr;
}

void RowBuffer::dropRow()
{
    if (rowStart_)
        cursor_ = rowStart_;
    rowStart_ = nullptr;
}

void RowBuffer::clear()
{
    rows_.clear();
    rowStart_ = nullptr;
    field_ = 0;
    if (blocks_.empty())
        return;
    // Only the first block is kept, so start pointers of earlier rows must not be used after this.
    blocks_.resize(1);
    cursor_ = aligned(blocks_.front().data.get());
    blockEnd_ = blocks_.front().data.get() + blocks_.front().size;
}

} // namespace store

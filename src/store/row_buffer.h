#pragma once
// Rows of a statement kept compactly: each row is one piece of a larger block, holding the end
// offsets of its fields followed by their UTF-8 bytes. A block holds many rows, so keeping a row
// costs no allocation of its own; texts (QString) are made only when a field is read.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace store {

class RowBuffer;

// One kept row, for reading its fields; valid while its buffer lives and is not cleared.
class RowView {
public:
    RowView(const RowBuffer& rows, int index) : rows_(&rows), index_(index) {}
    int columnCount() const;
    bool isNull(int column) const;
    // The field's UTF-8 bytes; empty for NULL. A column outside the row gives an empty view.
    std::string_view bytes(int column) const;
    // The field as text: a null QString for SQL NULL, an empty one for an empty text.
    QString text(int column) const;
    // The field as a number in the program's regional form; nullopt for NULL or no number.
    std::optional<double> number(int column) const;

private:
    const RowBuffer* rows_;
    int index_;
};

class RowBuffer {
public:
    explicit RowBuffer(int columns = 0);
    ~RowBuffer();
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;

    int columnCount() const { return columns_; }
    int size() const { return int(rows_.size()); }
    RowView row(int index) const { return RowView(*this, index); }

    // Writing one row: beginRow(), one add per column in column order, then endRow() to keep it
    // or dropRow() to forget it. Fields that were not added are NULL; fields beyond the
    // columns are ignored.
    void beginRow();
    void addText(const char* utf8, std::size_t size)
    {
        if (field_ >= columns_)
            return;
        if (std::size_t(blockEnd_ - cursor_) < size)
            grow(size);
        if (size > 0)
            std::memcpy(cursor_, utf8, size);
        cursor_ += size;
        endField(false);
    }
    void addText(std::string_view utf8) { addText(utf8.data(), utf8.size()); }
    void addText(const QString& text);
    void addNull()
    {
        if (field_ < columns_)
            endField(true);
    }
    void endRow();
    void dropRow();

    // Forgets every row; the first block stays for the next rows.
    void clear();

private:
    friend class RowView;
    using Offset = std::uint32_t;
    static constexpr Offset kNull = 0x80000000u; // flag of an end offset: the field is NULL

    // The end offset of a field (with the NULL flag), relative to the row's first byte of text.
    Offset end(int index, int column) const
    {
        Offset value;
        std::memcpy(&value, rows_[size_t(index)] + std::size_t(column) * sizeof(Offset), sizeof value);
        return value;
    }
    // Makes room for bytes more after the cursor, moving the row being written to a new block.
    void grow(std::size_t bytes);
    void endField(bool null)
    {
        const char* data = rowStart_ + std::size_t(columns_) * sizeof(Offset);
        const auto end = std::size_t(cursor_ - data);
        if (end >= kNull)
            tooLong();
        const Offset value = Offset(end) | (null ? kNull : 0);
        std::memcpy(rowStart_ + std::size_t(field_) * sizeof(Offset), &value, sizeof value);
        ++field_;
    }
    [[noreturn]] static void tooLong();

    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
    };
    int columns_;
    std::vector<Block> blocks_;
    std::vector<const char*> rows_; // start of each kept row (its end offsets)
    char* rowStart_ = nullptr;      // the row being written, inside the last block
    char* cursor_ = nullptr;        // where its next byte goes
    char* blockEnd_ = nullptr;
    int field_ = 0; // fields added to the row being written
};

} // namespace store

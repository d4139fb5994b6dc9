// Row sources: what a writer reads its rows from. A host (or the library's own generation step)
// hands a writer its queries as row sources; a row source over the ERP database, over a context
// file or over rows kept in memory all look the same to the writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvora {

// A query's current row, read by column name. Column names compare without regard to case, as in
// the ERP's datasets; a null value reads as empty text.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual std::string_view name() const = 0;  // the query member's name, e.g. "qryRemessaCNAB400"
    virtual void close() {}
    virtual void setParam(std::string_view /*name*/, std::string_view /*value*/) {}
    virtual void open() {}
    virtual bool first() = 0;  // moves to the first row; false when there is none
    virtual bool next() = 0;   // moves to the next row; false past the last

    virtual int columnCount() const = 0;
    virtual std::string_view columnName(int index) const = 0;
    virtual int columnIndex(std::string_view name) const = 0;  // -1 when the query has no such column
    virtual std::string_view value(int index) const = 0;      // current row; null reads as ""
    virtual bool isNull(int index) const = 0;
};

// Rows held in memory: context files, tests, benchmarks and snapshots of a row.
class MemoryRowSource : public RowSource {
public:
    using Row = std::vector<std::optional<std::string>>;

    MemoryRowSource(std::string name, std::vector<std::string> columns);

    void addRow(Row row);  // one value per column, in column order
    std::size_t rowCount() const { return m_rows.size(); }

    std::string_view name() const override { return m_name; }
    bool first() override;
    bool next() override;
    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    std::string_view columnName(int index) const override { return m_columns[static_cast<std::size_t>(index)]; }
    int columnIndex(std::string_view name) const override;
    std::string_view value(int index) const override;
    bool isNull(int index) const override;

    // A one-row copy of another source's current row.
    static MemoryRowSource snapshot(const RowSource& source);

private:
    std::string m_name;
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
    std::size_t m_current = 0;
};

}  // namespace quelvora

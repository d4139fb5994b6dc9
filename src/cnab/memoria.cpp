// Rows kept in memory.
#include <strings.h>

#include "quelvora/consulta.hpp"

namespace quelvora {

MemoryRowSource::MemoryRowSource(std::string name, std::vector<std::string> columns)
    : m_name(std::move(name)), m_columns(std::move(columns)) {}

void MemoryRowSource::addRow(Row row) {
    // Each row is cut or padded to the number of columns. Added cells are empty optionals and read
    // as null.
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

// Returns false when there are no rows.
bool MemoryRowSource::first() {
    m_current = 0;
    return !m_rows.empty();
}

bool MemoryRowSource::next() {
    // The cursor stops one past the last row. There, value() gives empty text and isNull() gives
    // true.
    if (m_current < m_rows.size()) ++m_current;
    return m_current < m_rows.size();
}

// Names match only at equal length, compared without regard to case. The first match wins, and -1
// means the column is absent.
int MemoryRowSource::columnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].size() == name.size() &&
            ::strncasecmp(m_columns[i].data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string_view MemoryRowSource::value(int index) const {
    if (m_current >= m_rows.size()) return {};
    const auto& v = m_rows[m_current][static_cast<std::size_t>(index)];
    return v ? std::string_view(*v) : std::string_view();
}

bool MemoryRowSource::isNull(int index) const {
    return m_current >= m_rows.size() || !m_rows[m_current][static_cast<std::size_t>(index)];
}

// Only the source's current row is copied, along with its name, its column names and which cells
// are null.
MemoryRowSource MemoryRowSource::snapshot(const RowSource& source) {
    std::vector<std::string> columns;
    Row row;
    for (int i = 0; i < source.columnCount(); ++i) {
        columns.emplace_back(source.columnName(i));
        if (source.isNull(i)) row.emplace_back(std::nullopt);
        else row.emplace_back(std::string(source.value(i)));
    }
    MemoryRowSource copy(std::string(source.name()), std::move(columns));
    copy.addRow(std::move(row));
    return copy;
}

}  // namespace quelvora

// The inspection of a generated remittance for the detail screen: the file recognised with the
// library's layout tables and read field by field, one table per kind of record (every field a
// column, every line of that kind a row), each field's defect kept beside its text. No widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quelvora::remessa {

struct TabelaInspecao {
    QString registro;                // the record's name in its table ("header", "detalhe" ...)
    QStringList colunas;             // "Linha", then "071-082 nosso número" ...
    std::vector<QStringList> linhas;  // the line number, then the fields (decoded value where one says more)
    std::vector<QStringList> defeitos;  // per row, per column: what breaks the field (empty when sound)
    long total = 0;                  // lines of this kind in the file (more than `linhas` when cut)
};

struct InspecaoArquivo {
    QString layout;                  // "ex_gera_remessa_cobranca_bradesco (CNAB 400/444)"
    std::vector<TabelaInspecao> tabelas;
    long linhas = 0;
    long problemas = 0;              // fields and lines that break their layout
    QString erro;                    // why the file could not be inspected (empty when it was)
};

// Reads the file at `caminho`; keeps at most `maximoPorRegistro` rows of each kind of record.
[[nodiscard]] InspecaoArquivo inspecionaArquivo(const QString& caminho, long maximoPorRegistro = 10000);

}  // namespace quelvora::remessa

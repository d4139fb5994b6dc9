// A generated remittance read with the layout tables, for the detail screen's read-only grids.
#include "remittance/inspecao_arquivo.hpp"

#include <QFileInfo>
#include <map>

#include "cnab/inspecao.hpp"

namespace quelvora::remessa {
namespace {

using namespace cnab::inspecao;

// Decodes UTF-8 with an explicit length, so the whole string is converted whatever bytes it holds.
QString u(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The kinds of field whose decoded value says more than the raw text.
bool decodificado(Sentido s) {
    return s == Sentido::Data || s == Sentido::Valor || s == Sentido::Documento || s == Sentido::Motivos;
}

// The columns are "Linha" followed by one per field as zero-padded start and end positions, e.g.
// position 1 with length 3 gives "001-003 " plus the field's name.
TabelaInspecao tabelaDe(const FormaDescrita& f) {
    TabelaInspecao t;
    t.registro = u(f.nome);
    t.colunas << QStringLiteral("Linha");
    for (const CampoDescrito& c : f.campos)
        t.colunas << QStringLiteral("%1-%2 %3")
                         .arg(c.pos, 3, 10, QLatin1Char('0'))
                         .arg(c.pos + c.len - 1, 3, 10, QLatin1Char('0'))
                         .arg(u(c.nome));
    return t;
}

}  // namespace

InspecaoArquivo inspecionaArquivo(const QString& caminho, long maximoPorRegistro) {
    InspecaoArquivo r;
    // The readers below take a std::string path in the local file-name encoding.
    const std::string arquivo = QFile::encodeName(caminho).toStdString();
    if (!QFileInfo(caminho).isFile()) {
        r.erro = QStringLiteral("O arquivo \"%1\" não existe.").arg(caminho);
        return r;
    }
    // Recognition works from sampled lines, and the first candidate is taken as the file's layout.
    const Reconhecimento rec = reconhece(linhasDeAmostra(arquivo), {});
    if (rec.candidatos.empty()) {
        r.erro = QStringLiteral("Nenhum layout da biblioteca reconhece o arquivo \"%1\".").arg(caminho);
        return r;
    }
    const LayoutDescrito& layout = *rec.candidatos.front();
    r.layout = u(layout.nome());
    // Tables are created when each record kind is first seen, so their order follows the file;
    // unrecognized lines share one table, created on demand, and SIZE_MAX marks that it does not
    // exist yet.
    std::map<const FormaDescrita*, std::size_t> indice;  // the table of each kind of record, in file order
    std::size_t desconhecidos = SIZE_MAX;
    LinhasArquivo linhas(arquivo);
    std::string linha;
    bool crlf = false;
    RegistroLido lido;
    // r.linhas counts every line and also serves as the 1-based line number passed to inspeciona.
    while (linhas.proxima(linha, crlf)) {
        ++r.linhas;
        inspeciona(layout, linha, r.linhas, lido);
        std::size_t i = 0;
        if (lido.forma == nullptr) {
            if (desconhecidos == SIZE_MAX) {
                desconhecidos = r.tabelas.size();
                TabelaInspecao t;
                t.registro = QStringLiteral("não reconhecido");
                t.colunas << QStringLiteral("Linha") << QStringLiteral("Conteúdo");
                r.tabelas.push_back(std::move(t));
            }
            i = desconhecidos;
        } else {
            auto [it, novo] = indice.try_emplace(lido.forma, r.tabelas.size());
            if (novo) r.tabelas.push_back(tabelaDe(*lido.forma));
            i = it->second;
        }
        TabelaInspecao& t = r.tabelas[i];
        ++t.total;
        QStringList defeitosLinha;
        for (const std::string& d : lido.defeitos) defeitosLinha << u(d);
        if (!crlf) defeitosLinha << QStringLiteral("a linha não termina em CR LF");
        // Problems count line defects, field defects and one more per unrecognized record,
        // including rows that are never stored.
        r.problemas += defeitosLinha.size();
        for (const CampoLido& c : lido.campos) r.problemas += c.defeito.empty() ? 0 : 1;
        if (lido.forma == nullptr) ++r.problemas;
        // Past maximoPorRegistro rows of one kind, rows still add to total and to the problems but
        // are not stored, e.g. a limit of 100 keeps the first 100 of each kind.
        if (t.total > maximoPorRegistro) continue;
        QStringList valores, defeitos;
        valores << QString::number(r.linhas);
        // The defects list runs parallel to the columns, so the line's own defects, joined, sit
        // under "Linha".
        defeitos << defeitosLinha.join(QStringLiteral("; "));
        if (lido.forma == nullptr) {
            valores << u(linha);
            defeitos << QStringLiteral("registro que o layout não conhece");
        }
        for (const CampoLido& c : lido.campos) {
            // Dates, values, documents and reasons show their decoded value unless it is empty;
            // every other field shows the raw text.
            valores << u(decodificado(c.campo->sentido) && !c.valor.empty() ? c.valor : c.bruto);
            defeitos << u(c.defeito);
        }
        t.linhas.push_back(std::move(valores));
        t.defeitos.push_back(std::move(defeitos));
    }
    return r;
}

}  // namespace quelvora::remessa

// The "Remessa Bancária" report's columns and texts.
#include "ui/screens/arquivo_remessa/relatorio_remessa_bancaria.hpp"

#include "dataset/campo.hpp"

namespace quelvora::ui {

namespace {

// Money uses the formatting pattern given here, with separate positive and negative sections of
// two decimals each.
QString valor(double v) {
    return dataset::formataNumero(v, QStringLiteral("#,0.00;-#,0.00"));
}
// An invalid date prints as an empty cell.
QString data(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
// Whole numbers are printed with no decimals.
QString inteiro(double v) {
    return QString::number(v, 'f', 0);
}

}  // namespace

RelatorioRemessaBancaria::RelatorioRemessaBancaria(const remessa::RelatorioRemessa& dados)
    : Relatorio(monta(dados)) {}

DadosRelatorio RelatorioRemessaBancaria::monta(const remessa::RelatorioRemessa& d) {
    DadosRelatorio r;
    r.nome = QStringLiteral("Remessa Bancária");
    r.titulo = QStringLiteral("Remessa de Títulos Bancários");
    // The logo is loaded only when bytes were given. Otherwise the image stays null and the header
    // leaves out the logo's 42 mm offset.
    if (!d.logotipo.isEmpty()) r.logotipo.loadFromData(d.logotipo);
    // The company gets the first header line alone. Banco, Remessa and Número Remessa share the
    // second line, and Data starts the third.
    r.cabecalho = {{"Empresa:", d.cabecalho.empresa},
                   {"Banco:", d.cabecalho.banco},
                   {"Remessa:", inteiro(d.cabecalho.remessa)},
                   {"Número Remessa: ", inteiro(d.cabecalho.numero)},
                   {"Data:", data(d.cabecalho.data)}};
    // The widths add up to 196.7 mm, which fits the 197.3 mm between the margins of a portrait
    // page.
    r.colunas = {{"No. Título", 24, Qt::AlignLeft},
                 {"Sacado", 49, Qt::AlignLeft},
                 {"Emissão", 18, Qt::AlignLeft},
                 {"Vencimento", 20, Qt::AlignLeft},
                 {"Valor", 22, Qt::AlignRight},
                 {"Instrução", 34, Qt::AlignLeft},
                 {"Valor Abatimento", 29.7, Qt::AlignRight}};
    for (const auto& l : d.linhas)
        r.linhas << QStringList{l.numeroTitulo, l.sacado,    data(l.emissao),    data(l.vencimento),
                                valor(l.valor), l.instrucao, valor(l.abatimento)};
    // There is one text per column, and the empty entries keep the two sums under Valor and Valor
    // Abatimento.
    r.totais = {QStringLiteral("Total"), {}, {}, {}, valor(d.totalValor), {}, valor(d.totalAbatimento)};
    r.rodape = QStringLiteral("Zorfa - Sistemas Corporativos");
    r.usuario = d.usuario;
    return r;
}

}  // namespace quelvora::ui

// Banco Paulista's message record.
#include "cnab/layouts/cnab400/paulista_mensagem.hpp"

#include "quelvora/erros.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::paulista {
namespace {

using C = Col;

// 001-037 from the title; 038-400 from the message lines, each slot followed by "3".
constexpr Registro kTitulo = registro("mensagem (tipo 2)", 1, 37, {
    lit(  1, "2"),                                                          // 001     tipo de registro
    lit(  2, "1"),                                                          // 002
    brancos(  3, 15),                                                       // 003-017
    zero(  18, 14, col(C::CODIGO_EMPRESA_BANCO), 14),                       // 018-031 código da empresa
    brancos( 32,  6),                                                       // 032-037
});
// Five 69-character slots, each closed by a literal "3". They read LINHA_INSTRUCAO_1 to 5 from the
// one-row source that mensagem builds, with the line number at the end.
constexpr Registro kLinhas = registro("mensagem (tipo 2)", 38, 400, {
    espaco( 38, 69, col(C::LINHA_INSTRUCAO_1)), lit(107, "3"),              // 038-107 linha 1
    espaco(108, 69, col(C::LINHA_INSTRUCAO_2)), lit(177, "3"),              // 108-177 linha 2
    espaco(178, 69, col(C::LINHA_INSTRUCAO_3)), lit(247, "3"),              // 178-247 linha 3
    espaco(248, 69, col(C::LINHA_INSTRUCAO_4)), lit(317, "3"),              // 248-317 linha 4
    espaco(318, 69, col(C::LINHA_INSTRUCAO_5)), lit(387, "3"),              // 318-387 linha 5
    brancos(388,  7),                                                       // 388-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

}  // namespace

// CR and LF both become '*' and "**" collapses, so a CRLF pair is one break; a literal '*' in the
// text also splits it. Blank pieces are dropped. Worked example: "Pagar ate\r\n\r\nvencimento"
// gives "Pagar ate" and "vencimento". The last piece is kept untrimmed.
std::vector<std::string> linhasDaMensagem(std::string_view mensagem) {
    std::string t(mensagem);
    for (char& c : t)
        if (c == '\r' || c == '\n') c = '*';
    t = texto::SubstituiTexto(t, "**", "*");
    std::vector<std::string> linhas;
    std::string_view resto = t;
    for (std::size_t p = resto.find('*'); p != std::string_view::npos; p = resto.find('*')) {
        const std::string_view linha = texto::Apara(resto.substr(0, p));
        if (!linha.empty()) linhas.emplace_back(linha);
        resto.remove_prefix(p + 1);
    }
    if (!texto::Apara(resto).empty()) linhas.emplace_back(resto);
    return linhas;
}

FormaLinha linhaMensagem() { return {Papel::Complemento, {&kTitulo, &kLinhas, nullptr, nullptr}}; }

// No record is written for a title whose key is zero or below, or that has no message row. The
// line number is taken only once a message exists, so titles without one use no number. Only the
// first five lines are kept, with accents removed, and missing lines are left blank.
void mensagem(Geracao& g, const Linha& titulo) {
    const std::int64_t chave = titulo.inteiro(C::SEQUENCIAL_TITULO_RECEBER);
    if (chave <= 0) return;
    RowSource* q = g.contexto().Q_MensagemBoleto;
    if (q == nullptr) throw ErroLayout("A consulta Q_MensagemBoleto não foi aberta para o Banco Paulista.");
    // The query is closed before its parameter changes and then reopened, so each title reads its
    // own message.
    q->close();
    q->setParam("SEQ_TIT", std::to_string(chave));
    q->open();
    if (!q->first()) return;
    const std::vector<std::string> linhas = linhasDaMensagem(Linha(*q)[C::MENSAGEM_COMPLETA]);
    MemoryRowSource m("mensagem", {"LINHA_INSTRUCAO_1", "LINHA_INSTRUCAO_2", "LINHA_INSTRUCAO_3",
                                   "LINHA_INSTRUCAO_4", "LINHA_INSTRUCAO_5"});
    MemoryRowSource::Row row;
    for (std::size_t i = 0; i < 5; ++i)
        row.emplace_back(i < linhas.size() ? texto::RemoveAcentos(linhas[i]) : std::string());
    m.addRow(std::move(row));
    m.first();
    const Linha mensagemLinha(m);
    const std::string_view numero = g.proximaLinha();
    g.grava({{kTitulo, titulo, numero}, {kLinhas, mensagemLinha, numero}});
}

}  // namespace quelvora::cnab::cnab400::paulista

// The CNAB 400 reader engine: header "02" (a credit date for the details), details "1" (one return
// item each), trailer "9" (its sequence number is the file's line count); anything else is skipped.
#include "cnab/retorno/cnab400.hpp"

#include "cnab/retorno/importacao.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno::cnab400 {
namespace {

constexpr Trecho kSequencialTrailer{395, 6};
constexpr std::size_t kComprimento = 400;

}  // namespace

void LeitorCnab400::le(Importacao& imp) const {
    if (!imp.validaNome(m_d.bancoNome, mensagemNome(m_d.nomeBanco))) return;
    imp.abre();
    if (!imp.confereLayout(m_d.indices, "Layout \"CNAB240\" não disponível " + std::string(m_d.fimLayout)))
        return;
    // Holds the trimmed credit date of the latest "02" header and is given to every detail after
    // it; it stays empty until such a header is read.
    std::string headerCredito;
    imp.percorre(kComprimento, [&](const LinhaLida& l) {
        const std::string_view b = l.bytes();
        // Without a header field in the descriptor, an "02" line is not read here; it then starts
        // with "0" and so falls through the later tests without being counted as ignored.
        if (!m_d.headerCredito.vazio() && b.substr(0, 2) == "02") {
            headerCredito = l.trecho(m_d.headerCredito);
            return;
        }
        if (b.substr(0, 1) == "9") {
            imp.trailer(l, l.numero(kSequencialTrailer, "sequencial do trailer"));
            return;
        }
        // Header lines starting with "0" and blank lines pass silently; any other record that is
        // not a detail is counted by ignorada.
        if (b.substr(0, 1) != "1") {
            if (b.substr(0, 1) != "0" && !texto::Apara(b).empty()) imp.ignorada();  // records it does not read
            return;
        }
        imp.detalhe();
        detalhe(imp, l, headerCredito);
    });
}

void LeitorCnab400::detalhe(Importacao& imp, const LinhaLida& l, std::string_view headerCredito) const {
    // Each field read is named for confereDetalhe's length check before any value is taken; both
    // expense fields are listed as VALOR_DESPESA because they are summed into it.
    const CampoLido campos[] = {
        {"identificação da empresa", m_d.identificacao}, {"número da conta", m_d.numeroConta},
        {"SEU_NUMERO", m_d.seuNumero},          {"NOSSO_NUMERO", m_d.nossoNumero},
        {"CODIGO_OCORRENCIA", m_d.ocorrencia},  {"DATA_MOVIMENTO", m_d.movimento},
        {"VALOR_DESPESA", m_d.despesa},         {"VALOR_DESPESA", m_d.outrasDespesas},
        {"VALOR_PAGO", m_d.pago},               {"DATA_CREDITO", m_d.credito},
        {"MOTIVO_REJEICAO", m_d.motivos},       {"LINHA", m_d.linha},
    };
    imp.confereDetalhe(l, kComprimento, campos);
    ItemRetorno& it = imp.item();
    Servicos& s = imp.servicos();
    it.cds().Append();
    it.nulo(C::CODIGO_EMPRESA_BANCO);
    std::string apoioSeu, apoioNosso, apoioIdentificacao;
    it.texto(C::SEU_NUMERO, l.texto(m_d.seuNumero, apoioSeu));
    const std::string_view nossoNumero = l.texto(m_d.nossoNumero, apoioNosso);
    it.texto(C::NOSSO_NUMERO, nossoNumero);
    // Key 0 when the descriptor has no title key; chaveDoControle also gives 0 when the whole
    // seuNumero field is not digits.
    const std::int64_t chave = m_d.chaveTitulo.vazio() ? 0 : l.chaveDoControle(m_d.seuNumero, m_d.chaveTitulo);
    const std::int64_t titulo = s.LocalizaTitulo(nossoNumero, 0, chave, m_d.bancoTitulo);
    it.inteiro(C::SEQUENCIAL_TITULO_RECEBER, titulo);

    const std::string_view identificacao =
        m_d.identificacao.vazio() ? std::string_view() : l.texto(m_d.identificacao, apoioIdentificacao);
    const ContaLocalizada conta =
        s.LocalizaContaCorrente(identificacao,
                                m_d.chaveConta.vazio() ? 0 : l.chaveDoControle(m_d.seuNumero, m_d.chaveConta), 0, titulo,
                                l.numero(m_d.numeroConta), m_d.bancoConta);
    it.inteiro(C::SEQUENCIAL_CONTA_CORRENTE, conta.credito);
    it.inteiro(C::SEQUENCIAL_CONTA_ORIGINAL, conta.original);

    const std::int64_t ocorrencia = l.numero(m_d.ocorrencia, "CODIGO_OCORRENCIA");
    it.inteiro(C::CODIGO_OCORRENCIA, ocorrencia);
    const std::optional<Data> movimento = l.data(m_d.movimento, "DATA_MOVIMENTO");
    it.data(C::DATA_MOVIMENTO, movimento);
    // DATA_OPERACAO gets the same optional, so a zero or invalid movement date leaves both columns
    // empty.
    if (m_d.dataOperacao) it.data(C::DATA_OPERACAO, movimento);
    // When despesa is empty, VALOR_DESPESA is left unwritten and outrasDespesas is not read at
    // all; otherwise "0000000000150" plus "0000000000025" gives 175 cents.
    if (!m_d.despesa.vazio()) {
        std::int64_t despesa = l.centavos(m_d.despesa, "VALOR_DESPESA");
        if (!m_d.outrasDespesas.vazio()) despesa += l.centavos(m_d.outrasDespesas, "VALOR_DESPESA");
        it.centavos(C::VALOR_DESPESA, despesa);
    }
    it.centavos(C::VALOR_PAGO, l.centavos(m_d.pago, "VALOR_PAGO"));

    it.data(C::DATA_CREDITO, dataCredito(l, conta.caucionada == 1, headerCredito));
    // The motive text depends on the occurrence, so the same motive codes can read differently for
    // different occurrences.
    it.texto(C::MOTIVO_REJEICAO,
             textoMotivos(l.trecho(m_d.motivos), *m_d.tabela, static_cast<int>(ocorrencia)));
    it.inteiro(C::LINHA, l.numero(m_d.linha, "LINHA"));
    s.CompletaItemRetorno(it, titulo, conta.original, conta.credito);
    it.inteiro(C::EXECUTA_RET_INSTRUCAO, 1);
    it.inteiro(C::EXECUTA_MOV_BANCARIO, liquida(imp, ocorrencia) ? 1 : 0);
    it.cds().Post();
}

// The credit date: the rule's field, the header's date when that field is blank; none for zeros.
std::optional<Data> LeitorCnab400::dataCredito(const LinhaLida& l, bool caucionada,
                                               std::string_view headerCredito) const {
    // Traced: Caucionada with a pledged account reads the movement field; FactoringNa with a
    // credit field of "000000" reads movement; Posicao always keeps the credit field.
    Trecho origem = m_d.credito;
    if (m_d.regraCredito == RegraCredito::Movimento ||
        (caucionada && m_d.regraCredito != RegraCredito::Posicao))
        origem = m_d.movimento;
    else if (m_d.regraCredito == RegraCredito::FactoringNa && l.trecho(m_d.credito) == "000000")
        origem = m_d.movimento;
    std::string_view credito = l.trecho(origem);
    // The movement field was already reported as DATA_MOVIMENTO in detalhe, so reading it here
    // passes no column and an invalid value is not reported twice.
    std::string_view coluna = origem.pos == m_d.movimento.pos ? std::string_view() : "DATA_CREDITO";
    // A blank field falls back to the header's date except under Posicao; origem then points at
    // the header's positions, so a report names where the text really came from.
    if (credito.empty() && !headerCredito.empty() && m_d.regraCredito != RegraCredito::Posicao) {
        credito = headerCredito;
        origem = m_d.headerCredito;
        coluna = "DATA_CREDITO do header";
    }
    if (credito == "000000") return std::nullopt;
    // Always read as six digits (DDMMYY), whichever field or header the text came from.
    return l.dataDeTexto(credito, 6, coluna, origem);
}

bool LeitorCnab400::liquida(Importacao& imp, std::int64_t ocorrencia) const {
    // A non-zero bancoTabela hands the decision to OcorrenciaLiquidaTitulo, and the descriptor's
    // own list is then not consulted.
    if (m_d.liquidacao.bancoTabela != 0)
        return imp.servicos().OcorrenciaLiquidaTitulo(ocorrencia, m_d.liquidacao.bancoTabela) > 0;
    // The scan stops at the first 0, so occurrence 0 never settles; with {6, 15, 17}, occurrence
    // 15 settles and 16 does not.
    for (const std::uint8_t o : m_d.liquidacao.ocorrencias) {
        if (o == 0) break;
        if (o == ocorrencia) return true;
    }
    return false;
}

}  // namespace quelvora::cnab::retorno::cnab400

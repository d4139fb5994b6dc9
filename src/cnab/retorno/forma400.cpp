// The engine of the Itaú-shaped CNAB 400 return readers: header "02" (a date some banks' details
// fall back on), details of the descriptor's type (one return item each), trailer "9" (its
// sequence number is the file's line count); anything else is skipped.
#include "cnab/retorno/forma400.hpp"

#include "cnab/retorno/importacao.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno::forma400 {
namespace {

// Same positions as the descriptor's default `linha` field, so the trailer's sequence number is
// read where each detail's own line number is.
constexpr Trecho kSequencialTrailer{395, 6};
// Name of the sequence that `proximoSequencial` draws each error-log row's ID_LOG_RETORNO_ERRO
// from.
constexpr std::string_view kSequenciaErro = "ZORFA_FIN.SQ_LOG_RETORNO_ERRO";
// Written as the MENSAGEM of every row `registraErro` adds.
constexpr std::string_view kMensagemErro =
    "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, corrija antes de "
    "Processar! ";

// Motive rows per bank. The exported tables below wrap them with an empty second table, and a
// descriptor picks one through `tabela`.
constexpr Motivo kItau[] = {
#include "cnab/retorno/motivos/itau.inc"
};
constexpr Motivo kVoiter[] = {
#include "cnab/retorno/motivos/voiter.inc"
};
constexpr Motivo kKobold[] = {
#include "cnab/retorno/motivos/kobold.inc"
};
constexpr Motivo kSicredi[] = {
#include "cnab/retorno/motivos/sicredi.inc"
};
constexpr Motivo kBrasil[] = {
#include "cnab/retorno/motivos/brasil.inc"
};
constexpr Motivo kBancoNordeste[] = {
#include "cnab/retorno/motivos/banconordeste.inc"
};

// Builds the code for the Sinalizadores rule: 7 gives "07", 12 gives "12".
std::string doisDigitos(std::size_t n) {
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

const TabelaMotivos kMotivosItau{kItau, {}};
const TabelaMotivos kMotivosVoiter{kVoiter, {}};
const TabelaMotivos kMotivosKobold{kKobold, {}};
const TabelaMotivos kMotivosSicredi{kSicredi, {}};
const TabelaMotivos kMotivosBrasil{kBrasil, {}};
const TabelaMotivos kMotivosBancoNordeste{kBancoNordeste, {}};

// Maps an occurrence to the group its motives are described under. 2, 3 and 72 keep their own
// number, 5 to 8 and 15 share group 5, and 9, 10 and 20 share group 9. Any other occurrence gives
// -1, which makes `motivo` return an empty text; occurrence 7, for example, is looked up under 5.
int grupoBrasil(int ocorrencia) {
    switch (ocorrencia) {
        case 2:
        case 3:
        case 72:
            return ocorrencia;
        case 5:
        case 6:
        case 7:
        case 8:
        case 15:
            return 5;
        case 9:
        case 10:
        case 20:
            return 9;
        default:
            return -1;
    }
}

// Order matters: the name is checked before the file is opened, and the layout only after opening.
// A false result stops `le` before any line is read.
bool LeitorForma400::inicia(Importacao& imp) const {
    const std::string mensagem =
        m_d.mensagemNome.empty() ? mensagemNome(m_d.nomeBanco) : std::string(m_d.mensagemNome);
    // A bank's own `mensagemNome` replaces the message built from `nomeBanco`.
    if (!imp.validaNome(m_d.bancoNome, mensagem)) return false;
    imp.abre();
    return imp.confereLayout(m_d.indices, "Layout \"CNAB240\" não disponível " + std::string(m_d.fimLayout));
}

void LeitorForma400::le(Importacao& imp) const {
    if (!inicia(imp)) return;
    Arquivo400 arquivo;
    percorre(imp, arquivo);
}

// Dispatches each line on its first character. Header "02" lines fill `arquivo.headerData` only
// when the descriptor gives `headerData`, and the detail calls later read that state.
void LeitorForma400::percorre(Importacao& imp, Arquivo400& arquivo) const {
    imp.percorre(400, [&](const LinhaLida& l) {
        const std::string_view b = l.bytes();
        if (!m_d.headerData.vazio() && b.substr(0, 2) == "02") {
            arquivo.headerData = l.trecho(m_d.headerData);
            return;
        }
        // An empty line gets a blank type, so it is neither trailer nor detail and is skipped
        // without being counted.
        const char tipo = b.empty() ? ' ' : b[0];
        // The trailer check comes before the detail check, so a '9' line always goes to the
        // trailer.
        if (tipo == '9') {
            imp.trailer(l, l.numero(kSequencialTrailer, "sequencial do trailer"));
            return;
        }
        if (tipo != m_d.tipoDetalhe) {
            // "0" headers, and "02" lines when no header date is described, are passed over
            // silently. Any other non-blank record is counted as ignored.
            if (tipo != '0' && !texto::Apara(b).empty()) imp.ignorada();  // records it does not read
            return;
        }
        // The raw text keeps its blanks, so `ocorrenciaIgnorada` must match the field character
        // for character.
        if (!m_d.ocorrenciaIgnorada.empty() && l.bruto(m_d.ocorrencia) == m_d.ocorrenciaIgnorada) {
            imp.ignorada();
            return;
        }
        imp.detalhe();
        detalhe(imp, l, arquivo);
    });
}

// Builds one return item between Append and Post: title, then account, values, dates, motive, then
// CompletaItemRetorno. The title found is passed to the account lookup and to CompletaItemRetorno.
void LeitorForma400::detalhe(Importacao& imp, const LinhaLida& l, const Arquivo400& arquivo) const {
    ItemRetorno& it = imp.item();
    Servicos& s = imp.servicos();
    it.cds().Append();
    if (m_d.limpaCodigoEmpresa) it.nulo(C::CODIGO_EMPRESA_BANCO);
    if (!m_d.identificacaoEmpresa.vazio())
        it.texto(C::IDENTIFICACAO_EMPRESA, l.texto(m_d.identificacaoEmpresa));
    it.texto(C::SEU_NUMERO, l.texto(m_d.seuNumero));
    const std::string nossoNumero = l.texto(m_d.nossoNumero);
    it.texto(C::NOSSO_NUMERO, nossoNumero);
    // With no `chaveTitulo` positions, the lookup gets key 0 instead of a key cut from the control
    // number.
    const std::int64_t chave = m_d.chaveTitulo.vazio() ? 0 : l.chaveDoControle(m_d.controle, m_d.chaveTitulo);
    std::int64_t titulo = s.LocalizaTitulo(nossoNumero, arquivo.contaTitulo, chave, m_d.bancoTitulo);
    // The second try runs only when the first finds nothing and the file set a shorter nosso
    // número, and it uses key 0.
    if (titulo == 0 && !arquivo.segundaChance.vazio())
        titulo = s.LocalizaTitulo(l.texto(arquivo.segundaChance), arquivo.contaTitulo, 0, m_d.bancoTitulo);
    it.inteiro(C::SEQUENCIAL_TITULO_RECEBER, titulo);

    // Precedence: the file's fixed identification, then the detail's field, then an empty text.
    const std::string identificacao = arquivo.temIdentificacaoFixa ? std::string(arquivo.identificacao)
                                      : m_d.identificacao.vazio()  ? std::string()
                                                                   : l.texto(m_d.identificacao);
    // A fixed identification also drops the control-number account key to 0.
    const std::int64_t chaveConta = arquivo.temIdentificacaoFixa || m_d.chaveConta.vazio()
                                        ? 0
                                        : l.chaveDoControle(m_d.controle, m_d.chaveConta);
    // A file-wide account number (0 or more) overrides the detail's field. -1 means "read the
    // field", and an empty field gives 0.
    const std::int64_t numeroConta = arquivo.numeroConta >= 0  ? arquivo.numeroConta
                                     : m_d.numeroConta.vazio() ? 0
                                                               : l.numero(m_d.numeroConta);
    const ContaLocalizada conta =
        s.LocalizaContaCorrente(identificacao, chaveConta, 0, titulo, numeroConta, m_d.bancoConta);
    it.inteiro(C::SEQUENCIAL_CONTA_CORRENTE, conta.credito);
    it.inteiro(C::SEQUENCIAL_CONTA_ORIGINAL, conta.original);

    if (!m_d.tipoCobranca1.vazio())
        it.texto(C::TIPO_COBRANCA1, std::to_string(l.numero(m_d.tipoCobranca1, "TIPO_COBRANCA1")));
    if (!m_d.tipoCobranca2.vazio())
        it.texto(C::TIPO_COBRANCA2, std::to_string(l.numero(m_d.tipoCobranca2, "TIPO_COBRANCA2")));
    const std::int64_t ocorrencia = l.numero(m_d.ocorrencia, "CODIGO_OCORRENCIA");
    it.inteiro(C::CODIGO_OCORRENCIA, ocorrencia);
    // Decided once here and reused for the paid value, the credit date and EXECUTA_MOV_BANCARIO.
    const bool liquidacao = liquida(ocorrencia);
    const std::optional<Data> movimento = l.data(m_d.movimento, "DATA_MOVIMENTO");
    it.data(C::DATA_MOVIMENTO, movimento);
    if (m_d.dataOperacao) it.data(C::DATA_OPERACAO, movimento);  // no date stays no date

    // Stays 0 when the expense field is empty, so `tarifaNoPago` then adds nothing.
    std::int64_t despesa = 0;
    if (!m_d.despesa.vazio()) {
        despesa = l.centavos(m_d.despesa, "VALOR_DESPESA");
        if (!m_d.outrasDespesas.vazio()) despesa += l.centavos(m_d.outrasDespesas, "VALOR_DESPESA");
        it.centavos(C::VALOR_DESPESA, despesa);
    } else if (m_d.zeraDespesa) {
        it.centavos(C::VALOR_DESPESA, 0);
    }
    if (!m_d.desconto.vazio()) {
        std::int64_t desconto = l.centavos(m_d.desconto, "VALOR_DESCONTO");
        if (!m_d.outroDesconto.vazio()) desconto += l.centavos(m_d.outroDesconto, "VALOR_DESCONTO");
        it.centavos(C::VALOR_DESCONTO, desconto);
    }
    // Example: paid 10000 cents, expense 250, occurrence 6 in the default settlement list {6, 8}
    // gives VALOR_PAGO 10250. Under occurrence 9 it stays 10000.
    std::int64_t pago = l.centavos(m_d.pago, "VALOR_PAGO");
    // The payer paid the principal and the fee; a write-off's fee is not a payment.
    if (m_d.tarifaNoPago && liquidacao && despesa > 0) pago += despesa;
    it.centavos(C::VALOR_PAGO, pago);

    // The pledged flag comes from the account lookup, so the credit rule depends on the account
    // found above.
    it.data(C::DATA_CREDITO, dataCredito(l, movimento, conta.caucionada == 1, liquidacao, arquivo));
    it.texto(C::MOTIVO_REJEICAO, motivo(l, static_cast<int>(ocorrencia)));
    const std::int64_t linha = l.numero(m_d.linha, "LINHA");
    it.inteiro(C::LINHA, linha);
    s.CompletaItemRetorno(it, titulo, conta.original, conta.credito);
    it.inteiro(C::EXECUTA_RET_INSTRUCAO, 1);
    it.inteiro(C::EXECUTA_MOV_BANCARIO, liquidacao ? 1 : 0);
    it.cds().Post();
    // Runs after Post, so a failure here leaves the item imported and only adds a warning naming
    // the line.
    if (m_d.registraErros && ocorrencia == 16) {
        try {
            registraErro(imp, l, linha);
        } catch (const std::exception& e) {
            imp.resumo().avisos.push_back("Linha " + std::to_string(l.numero()) +
                                          ": o item foi importado, mas a instrução rejeitada não foi "
                                          "registrada no log de erros do retorno: " +
                                          e.what());
        }
    }
}

std::optional<Data> LeitorForma400::dataCredito(const LinhaLida& l, std::optional<Data> movimento,
                                                bool caucionada, bool liquidacao,
                                                const Arquivo400& arquivo) const {
    switch (m_d.regraCredito) {
        case RegraCredito::Posicao:
            return l.data(m_d.credito, "DATA_CREDITO");
        // A pledged account takes the movement date even when that is empty, never falling back to
        // the credit field.
        case RegraCredito::Caucionada:
            return caucionada ? movimento : l.data(m_d.credito, "DATA_CREDITO");
        // Pledged fallback chain: movement date, then the "02" header date unless it is empty or
        // "000000", then the credit field. A header text that does not parse also falls back to
        // the credit field.
        case RegraCredito::CaucionadaData: {
            const std::optional<Data> credito = l.data(m_d.credito, "DATA_CREDITO");
            if (!caucionada) return credito;
            if (movimento) return movimento;
            if (arquivo.headerData.empty() || arquivo.headerData == "000000") return credito;
            if (const std::optional<Data> d =
                    l.dataDeTexto(arquivo.headerData, 6, "DATA_CREDITO do header", m_d.headerData))
                return d;
            return credito;
        }
        case RegraCredito::Movimento678: {
            // Reads the occurrence again from the line, with no field label.
            const std::int64_t o = l.numero(m_d.ocorrencia);
            return o == 6 || o == 7 || o == 8 ? movimento : std::nullopt;
        }
        case RegraCredito::AnoMesDia: {
            const std::string_view t = l.trecho(m_d.credito);
            if (t.empty() || t == "000000") return std::nullopt;
            // Texts not 8 characters long go to `dataDeTexto` as written, not reordered.
            if (t.size() != 8) return l.dataDeTexto(t, 8, "DATA_CREDITO", m_d.credito);
            // Reorders YYYYMMDD into DDMMYYYY by taking characters 6–7, then 4–5, then 0–3.
            std::string ddmmaaaa(t.substr(6, 2));
            ddmmaaaa.append(t.substr(4, 2)).append(t.substr(0, 4));
            return l.dataDeTexto(ddmmaaaa, 8, "DATA_CREDITO", m_d.credito);
        }
        case RegraCredito::NaLiquidacao:
            return liquidacao ? l.data(m_d.credito, "DATA_CREDITO") : std::nullopt;
    }
    // Reached only by a value outside the listed rules.
    return std::nullopt;
}

std::string LeitorForma400::motivo(const LinhaLida& l, int ocorrencia) const {
    // Every rule needs a table, including Sinalizadores. Without one the motive is always empty.
    if (m_d.tabela == nullptr || m_d.regraMotivo == RegraMotivo::Nenhuma) return {};
    const TabelaMotivos& tabela = *m_d.tabela;
    switch (m_d.regraMotivo) {
        case RegraMotivo::Pares: {
            // With no `grupo` function, the item's own occurrence is the group. A negative group
            // means no description.
            const int grupo = m_d.grupo == nullptr ? ocorrencia : m_d.grupo(ocorrencia);
            if (grupo < 0) return {};
            return textoMotivos(l.trecho(m_d.motivos), tabela, grupo);
        }
        case RegraMotivo::Quatro: {
            const std::string_view codigo = l.trecho(m_d.motivos);
            // An empty or all-zero code means no motive.
            if (codigo.empty() || codigo.find_first_not_of('0') == std::string_view::npos) return {};
            const std::string_view descricao = tabela.descricao(0, codigo);
            if (!descricao.empty()) return std::string(descricao);
            // An unknown code is shown as its own text plus a note, rather than dropped.
            return texto::decodificaWindows1252(codigo) + " - motivo não cadastrado";
        }
        case RegraMotivo::Sinalizadores: {
            if (liquida(ocorrencia)) return {};  // a settlement's positions hold its credit date
            // Each position counts from the start of the area as the bank wrote it, blanks included.
            const std::string_view area = l.bruto(m_d.motivos);
            std::string texto;
            // Position i (from 0) marks code i+1: an area "0100…" yields code "02". Several marks
            // are joined by ", ", and codes with no row say so in place.
            for (std::size_t i = 0; i < area.size(); ++i) {
                if (area[i] != '1') continue;
                const std::string codigo = doisDigitos(i + 1);
                const std::string_view descricao = tabela.descricao(0, codigo);
                if (!texto.empty()) texto += ", ";
                if (descricao.empty())
                    texto += codigo + " - motivo não cadastrado";
                else
                    texto += descricao;
            }
            return texto;
        }
        case RegraMotivo::Nenhuma:
            break;
    }
    return {};
}

bool LeitorForma400::liquida(std::int64_t ocorrencia) const {
    return contem(m_d.liquidacao, ocorrencia);
}

// Itaú: an instruction rejected because the bank does not know the title (first motive 21 of
// occurrence 16) goes to the return's error log too, so that nobody processes it unchecked.
void LeitorForma400::registraErro(Importacao& imp, const LinhaLida& l, std::int64_t linha) const {
    const std::string_view area = l.trecho(m_d.motivos);
    std::string_view primeiro;
    // Takes the first non-blank two-character code. With "  21" the blank first pair is skipped
    // and "21" is found.
    for (std::size_t i = 0; i < area.size() && primeiro.empty(); i += 2)
        primeiro = texto::Apara(area.substr(i, 2));
    if (primeiro != "21") return;
    TF_ArquivoRetornoDetalhe& c = imp.contexto();
    // The ID is drawn before the row is appended.
    const std::int64_t id = imp.servicos().consultas().proximoSequencial(kSequenciaErro);
    const int colunaLog = c.cdsLog.indice("ID_LOG_RETORNO");
    // Links the error to the current log row when the log has one and an ID_LOG_RETORNO column;
    // otherwise the link is an empty value.
    const Valor log = c.cdsLog.Atual() != 0 && colunaLog >= 0 ? c.cdsLog.valor(colunaLog) : Valor{};
    ClientDataSet& e = c.cdsErros;
    e.Append();
    try {
        e.define(e.indiceObrigatorio("ID_LOG_RETORNO_ERRO"), id);
        e.define(e.indiceObrigatorio("ID_LOG_RETORNO"), log);
        e.define(e.indiceObrigatorio("LINHA"), linha);
        e.define(e.indiceObrigatorio("MENSAGEM"), std::string(kMensagemErro));
        e.Post();
    } catch (...) {
        e.Cancel();
        throw;
    }
}

}  // namespace quelvora::cnab::retorno::forma400

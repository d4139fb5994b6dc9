// CompletaItemRetorno: completes a return item from the row of the title-and-account query (due
// date, wallet, the company's posting parameters, the account) and splits the paid amount into
// the title's value, discount and surcharge. Money is computed in integer cents.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "cnab/retorno/servicos.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno {

// Column positions of the title query, looked up once per query object.
struct Servicos::ColunasTitulo {
    int titulo, nossoNumero, numeroTitulo, valor, dataDesconto, desconto, vencimento, qtdRecebimento, conta,
        numeroConta, digitoConta, agencia, digitoAgencia, empresa, especieMovimento, historico, tipoBaixa,
        contaAcrescimo, tipoDesconto, instrucaoAbatimento, contaDesconto, carteira;

    explicit ColunasTitulo(const RowSource& q)
        : titulo(col(q, "SEQUENCIAL_TITULO_RECEBER")),
          nossoNumero(col(q, "NOSSO_NUMERO")),
          numeroTitulo(col(q, "NUMERO_TITULO")),
          valor(col(q, "VALOR")),
          dataDesconto(col(q, "DATA_DESCONTO")),
          desconto(col(q, "DESCONTO")),
          vencimento(col(q, "DATA_VENCIMENTO")),
          qtdRecebimento(col(q, "QTD_RECEBIMENTO")),
          conta(col(q, "SEQUENCIAL_CONTA_CORRENTE")),
          numeroConta(col(q, "NUMERO_CONTA")),
          digitoConta(col(q, "DIGITO_CONTA")),
          agencia(col(q, "CODIGO_AGENCIA")),
          digitoAgencia(col(q, "DIGITO_AGENCIA")),
          empresa(col(q, "CODIGO_EMPRESA")),
          especieMovimento(col(q, "CODIGO_ESPECIE_MOVIMENTO")),
          historico(col(q, "CODIGO_HISTORICO")),
          tipoBaixa(col(q, "CODIGO_TIPO_BAIXA")),
          contaAcrescimo(col(q, "CONTA_ACRESCIMO1")),
          tipoDesconto(col(q, "TIPO_DESCONTO_COBRANCA")),
          instrucaoAbatimento(col(q, "INSTRUCAO_ABATIMENTO_COBRANCA")),
          contaDesconto(col(q, "CONTA_DESCONTO1")),
          carteira(col(q, "CARTEIRA_ESP_COBRANCA")) {}

    static int col(const RowSource& q, std::string_view nome) {
        const int i = q.columnIndex(nome);
        if (i < 0)
            throw ErroCampoNaoEncontrado("Campo '" + std::string(nome) + "' não encontrado em " +
                                         std::string(q.name()) + ".");
        return i;
    }
};

namespace {

constexpr char kMensagemAbatimento[] =
    "Nos parametros financeiros foi informado que quando houver desconto terá que gerar uma instrução de "
    "abatimento porém a mesma não foi configurada, por favor, informe-a na aba \"Cobrança, quadro Arquivos "
    "Remessa/Retorno, campo Forma de Desconto";

// The dates the ERP treats as "no date" compare as its zero date, 30/12/1899.
constexpr Data kDataZero{1899, 12, 30};

double real(const RowSource& q, int i) {
    std::string_view t = texto::Apara(q.value(i));
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    double v = 0;
    if (t.empty() || std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc()) return 0;
    return v;
}

std::int64_t cents(double v) {
    return std::llround(v * 100.0);
}

Valor inteiroOuNulo(const RowSource& q, int i) {
    if (q.isNull(i)) return std::monostate{};
    return static_cast<std::int64_t>(std::llround(real(q, i)));
}

Valor textoOuNulo(const RowSource& q, int i) {
    if (q.isNull(i)) return std::monostate{};
    return std::string(q.value(i));
}

// "YYYY-MM-DD", with or without a time, or "dd/mm/yyyy".
std::optional<Data> data(const RowSource& q, int i) {
    const std::string_view t = texto::Apara(q.value(i));
    auto n = [&t](std::size_t p, std::size_t l) {
        int v = 0;
        for (std::size_t k = p; k < p + l && k < t.size(); ++k) {
            if (t[k] < '0' || t[k] > '9') return -1;
            v = v * 10 + (t[k] - '0');
        }
        return v;
    };
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-') return Data::de(n(0, 4), n(5, 2), n(8, 2));
    if (t.size() >= 10 && t[2] == '/' && t[5] == '/') return Data::de(n(6, 4), n(3, 2), n(0, 2));
    return std::nullopt;
}

std::string numeroTexto(std::int64_t n) {
    return std::to_string(n);
}

}  // namespace

Servicos::Servicos(TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas)
    : m_contexto(contexto), m_consultas(consultas) {}

Servicos::~Servicos() = default;

RowSource& Servicos::consultaTitulo() {
    return m_contexto.qryLocalizaTitulo != nullptr ? *m_contexto.qryLocalizaTitulo
                                                   : m_consultas.qryLocalizaTitulo();
}

bool Servicos::CompletaItemRetorno(ItemRetorno& item, std::int64_t titulo, std::int64_t contaOriginal,
                                   std::int64_t conta) {
    const bool resultado = completa(item, titulo, contaOriginal, conta);
    confereConta(item, titulo);
    return resultado;
}

// A title found through its nosso número may belong to another account than the one the user
// chose for the return (a file read with the wrong account): the item says so.
void Servicos::confereConta(ItemRetorno& item, std::int64_t titulo) {
    const std::int64_t escolhida = m_contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE;
    if (escolhida <= 0 || titulo <= 0) return;
    const std::optional<TituloEncontrado> t = m_consultas.tituloPorChave(titulo);
    if (!t || t->conta == escolhida || t->contaCorrespondente == escolhida) return;
    std::string obs = item.texto(C::OBS_IMPORTACAO);
    if (obs.find(kOutraConta) != std::string::npos) return;
    if (!obs.empty()) obs += " ";
    obs += "Título da conta corrente de chave " + numeroTexto(t->conta) + ", " + std::string(kOutraConta) +
           " (chave " + numeroTexto(escolhida) + ").";
    item.texto(C::OBS_IMPORTACAO, obs);
}

bool Servicos::completa(ItemRetorno& item, std::int64_t titulo, std::int64_t contaOriginal, std::int64_t conta) {
    if (item.cds().State() == ClientDataSet::Estado::Navegacao) item.cds().Edit();
    // Without ERP data (and no query of the host's own) there is no row to look for.
    const bool semConsulta = m_contexto.qryLocalizaTitulo == nullptr && m_consultas.semDados();
    RowSource* const q = semConsulta ? nullptr : &abreConsultaTitulo(item, titulo, contaOriginal, conta);
    const bool linha = q != nullptr && q->first();
    const ColunasTitulo* const c = linha ? m_colunas.get() : nullptr;
    const bool achou = linha && !q->isNull(c->titulo);
    const bool resultado = achou && !q->isNull(c->conta);

    if (linha) {
        std::optional<Data> referencia = item.data(C::DATA_OPERACAO);
        if (!referencia) referencia = item.data(C::DATA_MOVIMENTO);
        if (!referencia) referencia = item.data(C::DATA_CREDITO);
        const std::optional<Data> vencimento = data(*q, c->vencimento);
        item.inteiro(C::VENCIDO, vencimento.value_or(kDataZero) < referencia.value_or(kDataZero) ? 1 : 0);
        item.data(C::DATA_VENCIMENTO, vencimento);
        item.define(C::CARTEIRA_TITULO, textoOuNulo(*q, c->carteira));
    }
    const std::int64_t banco = m_contexto.F_ArquivoRetorno.CODIGO_BANCO;
    const std::int64_t ocorrencia = item.inteiro(C::CODIGO_OCORRENCIA);
    const std::int64_t instrucao = TrocaInstrucaoRetorno(ocorrencia, banco);
    item.texto(C::DESCRICAO_OCORRENCIA, descricaoOcorrencia(instrucao));

    char numero[24];
    const auto emTexto = [&numero](std::int64_t n) {
        return std::string_view(numero, static_cast<std::size_t>(std::to_chars(numero, numero + sizeof numero, n).ptr - numero));
    };
    std::string& chaveTitulo = m_apoioTexto;  // room kept from one item to the next
    chaveTitulo.assign("Chave Tít(").append(emTexto(titulo)) += ')';
    if (!linha) {
        std::string& obs = chaveTitulo;  // the message starts with the title's key
        obs.append(" Chave Conta Corrente(").append(emTexto(conta)).append(") não encontrados!");
        item.texto(C::OBS_IMPORTACAO, obs);
        return false;
    }
    if (instrucao == 0) {
        item.texto(C::OBS_IMPORTACAO,
                   chaveTitulo + " - Código Instrução (" + numeroTexto(ocorrencia) +
                       ") Não Cadastrado para esse Banco. Por favor Verifique no cadasro de "
                       "Instrução Cobrança, Grade Instrução Banco !");
        return false;
    }
    if (!resultado)
        item.texto(C::OBS_IMPORTACAO,
                   !achou ? chaveTitulo + " não encontrado!"
                          : "Chave Conta Corrente(" + numeroTexto(conta) + ") não encontrados!");
    confereAbatimento(*q, *c);
    copiaColunas(item, *q, *c, achou);
    return resultado;
}

RowSource& Servicos::abreConsultaTitulo(const ItemRetorno& item, std::int64_t titulo,
                                        std::int64_t contaOriginal, std::int64_t conta) {
    RowSource& q = consultaTitulo();
    const Valor carteira = item.valor(C::CARTEIRA_BANCO);
    q.close();
    q.setParam("sequencial_titulo_receber", numeroTexto(titulo));
    q.setParam("sequencial_conta_corrente", numeroTexto(conta));
    q.setParam("SEQUENCIAL_CONTA_ORIGINAL", numeroTexto(contaOriginal));
    q.setParam("CARTEIRA_BANCO", std::holds_alternative<std::int64_t>(carteira)
                                     ? numeroTexto(std::get<std::int64_t>(carteira))
                                     : std::string());
    q.open();
    if (&q != m_fonteColunas) {  // the columns of an open query, looked up once
        m_colunas = std::make_unique<ColunasTitulo>(q);
        m_fonteColunas = &q;
    }
    return q;
}

// The company's posting parameters, the title's number and values, the account.
void Servicos::copiaColunas(ItemRetorno& item, const RowSource& q, const ColunasTitulo& c, bool achou) {
    item.define(C::CODIGO_EMPRESA, inteiroOuNulo(q, c.empresa));
    item.define(C::CONTA_ACRESCIMO1, textoOuNulo(q, c.contaAcrescimo));
    item.define(C::CONTA_DESCONTO1, textoOuNulo(q, c.contaDesconto));
    item.define(C::CODIGO_TIPO_BAIXA, inteiroOuNulo(q, c.tipoBaixa));
    item.define(C::CODIGO_HISTORICO, inteiroOuNulo(q, c.historico));
    item.define(C::CODIGO_ESPECIE_MOVIMENTO, inteiroOuNulo(q, c.especieMovimento));
    item.define(C::NUMERO_TITULO, textoOuNulo(q, c.numeroTitulo));
    item.inteiro(C::ATUALIZA_NOSSO_NUMERO, texto::Apara(q.value(c.nossoNumero)) == "." ? 1 : 0);
    if (achou) valores(item, q, c);
    item.define(C::NUMERO_CONTA_CORRENTE, textoOuNulo(q, c.numeroConta));
    item.define(C::DIGITO_CONTA_CORRENTE, textoOuNulo(q, c.digitoConta));
    item.define(C::NUMERO_AGENCIA, textoOuNulo(q, c.agencia));
    item.define(C::DIGITO_AGENCIA, textoOuNulo(q, c.digitoAgencia));
}

void Servicos::confereAbatimento(const RowSource& q, const ColunasTitulo& c) {
    if (texto::Apara(q.value(c.tipoDesconto)) != "I") return;
    if (!q.isNull(c.instrucaoAbatimento) && real(q, c.instrucaoAbatimento) > 0) return;
    // A company parameter: the user is told once, and every line it stops is listed at the end.
    if (!m_avisouAbatimento) m_contexto.ExibeMensagem(kMensagemAbatimento, TtipoMensagem::alerta);
    m_avisouAbatimento = true;
    throw AbortoSilencioso(kMensagemAbatimento);
}

// The paid amount P against the title's open value V: a surcharge above V; below V, the title's
// discount when paid by the discount date (no receipt booked yet), else the shortfall as a
// discount; nothing paid, no discount and no gross value.
void Servicos::valores(ItemRetorno& item, const RowSource& q, const ColunasTitulo& c) {
    const std::int64_t v = cents(real(q, c.valor));
    const std::int64_t p = cents(item.real(C::VALOR_PAGO));
    const double percentual = real(q, c.desconto);
    const bool noPrazo =
        !(item.data(C::DATA_MOVIMENTO).value_or(kDataZero) > data(q, c.dataDesconto).value_or(kDataZero));
    const bool movimento = item.data(C::DATA_MOVIMENTO).has_value();
    std::int64_t bruto = p, acrescimo = 0, desconto = 0;
    if (p > v) {
        bruto = v;
        acrescimo = p - v;
    } else if (p > 0 && p < v && movimento && noPrazo && percentual > 0 &&
               std::llround(real(q, c.qtdRecebimento)) == 0) {
        // Paid by the discount date: the title's discount, never more than what was left unpaid,
        // so that the gross value never goes above the title's.
        desconto = std::min<std::int64_t>(std::llround(static_cast<double>(v) * percentual / 100.0), v - p);
        bruto = p + desconto;
    } else if (p > 0 && p < v) {
        desconto = v - p;
        bruto = v;
    }
    item.centavos(C::VALOR_TITULO, v);
    item.centavos(C::VALOR_DESCONTO, desconto);
    item.centavos(C::VALOR_ACRESCIMO, acrescimo);
    item.centavos(C::VALOR_PAGO, p);
    item.centavos(C::VALOR_BRUTO, bruto);
}

}  // namespace quelvora::cnab::retorno

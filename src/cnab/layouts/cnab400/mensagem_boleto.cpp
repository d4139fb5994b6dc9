// The boleto message: template, title lookups, placeholders, and the message cut into the lines of
// a message record.
#include "cnab/layouts/cnab400/mensagem_boleto.hpp"

#include <algorithm>

#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400 {
namespace {

// The first four placeholders are matched exactly. Only kAbatimento is matched ignoring case,
// through achaSemCaixa, which lowers only the text side, so this literal must stay in lower case.
constexpr std::string_view kNota = "<numero nota>";
constexpr std::string_view kPedido = "<numero pedido>";
constexpr std::string_view kCliente = "<codigo cliente>";
constexpr std::string_view kAgente = "<codigo agente>";
constexpr std::string_view kAbatimento = "<valor abatimento>";  // in any letter case

// Only ASCII letters change. Bytes of multi-byte UTF-8 characters are kept, so they can only match
// themselves.
char minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns the first position at or after de where alvo occurs once texto is lowered. It returns
// npos when there is none or when alvo is longer than texto.
std::size_t achaSemCaixa(std::string_view texto, std::string_view alvo, std::size_t de) {
    if (alvo.size() > texto.size()) return std::string_view::npos;
    for (std::size_t i = de; i + alvo.size() <= texto.size(); ++i) {
        std::size_t k = 0;
        while (k < alvo.size() && minuscula(texto[i + k]) == alvo[k]) ++k;
        if (k == alvo.size()) return i;
    }
    return std::string_view::npos;
}

// Resumes after the inserted text, so a replacement that holds the placeholder is not expanded
// again and the loop ends. An empty por just deletes every occurrence.
void substitui(std::string& texto, std::string_view alvo, std::string_view por, bool semCaixa = false) {
    std::size_t i = 0;
    while ((i = semCaixa ? achaSemCaixa(texto, alvo, i) : texto.find(alvo, i)) != std::string::npos) {
        texto.replace(i, alvo.size(), por);
        i += por.size();
    }
}

// Line breaks become "\n"; tabs and other control characters become blanks.
std::string semControles(std::string_view t) {
    std::string s;
    s.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // "\r\n" and a lone "\r" each give one "\n": "a\r\nb" becomes "a\nb".
        if (c == '\r') {
            s.push_back('\n');
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            s.push_back('\n');
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            s.push_back(' ');
        } else {
            s.push_back(c);
        }
    }
    return s;
}

// The characters of a UTF-8 text, each as its byte range.
std::vector<std::string_view> caracteres(std::string_view t) {
    std::vector<std::string_view> cs;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t de = i;
        (void)texto::proximoCodigo(t, i);
        cs.push_back(t.substr(de, i - de));
    }
    return cs;
}

// Pads by characters, not bytes. A longer string is returned as is and is never cut.
std::string completa(std::string s, std::size_t largura) {
    const std::size_t n = texto::comprimento(s);
    if (n < largura) s.append(largura - n, ' ');
    return s;
}

}  // namespace

std::string valorEmReais(std::int64_t centesimos) {
    const bool negativo = centesimos < 0;
    // Negated as -(c+1)+1 in unsigned arithmetic so the most negative int64 does not overflow.
    const std::uint64_t v = negativo ? static_cast<std::uint64_t>(-(centesimos + 1)) + 1u : static_cast<std::uint64_t>(centesimos);
    const std::string inteiros = std::to_string(v / 100);
    std::string s;
    for (std::size_t i = 0; i < inteiros.size(); ++i) {
        // A dot goes before each digit that has a multiple of three digits after it. 123456 gives
        // inteiros "1234", a dot before "2", and "1.234,56"; -5 gives "-0,05".
        if (i > 0 && (inteiros.size() - i) % 3 == 0) s.push_back('.');
        s.push_back(inteiros[i]);
    }
    const unsigned cents = static_cast<unsigned>(v % 100);
    s.push_back(',');
    s.push_back(static_cast<char>('0' + cents / 10));
    s.push_back(static_cast<char>('0' + cents % 10));
    return negativo ? "-" + s : s;
}

// Each title query keeps its member name for error messages and starts with no columns.
MensagemBoleto::MensagemBoleto(const TF_ArquivoRemessaDetalhe& contexto, std::string_view escritor,
                               std::string_view bancoModelo)
    : m_escritor(escritor),
      m_qNota{contexto.Q_NotaTitulo, "Q_NotaTitulo", std::nullopt},
      m_qPedido{contexto.Q_PedidoTitulo, "Q_PedidoTitulo", std::nullopt},
      m_qClienteAgente{contexto.Q_ClienteAgenteTitulo, "Q_ClienteAgenteTitulo", std::nullopt} {
    RowSource* q = contexto.Q_ObservacaoBoleto;
    if (q == nullptr) throw ErroLayout("A consulta Q_ObservacaoBoleto não foi aberta para " + m_escritor + ".");
    q->close();
    q->setParam("CODIGO_BANCO", bancoModelo);
    q->open();
    // With no row the template stays empty, so none of the flags below is set and para yields an
    // empty message.
    if (q->first()) m_modelo = std::string(Linha(*q)[Col::OBSERVACAO_BOLETO]);
    q->close();
    // These flags decide which lookups para runs, so a title query is needed only when its
    // placeholder is in the template.
    m_nota = m_modelo.find(kNota) != std::string::npos;
    m_pedido = m_modelo.find(kPedido) != std::string::npos;
    m_clienteAgente = m_modelo.find(kCliente) != std::string::npos || m_modelo.find(kAgente) != std::string::npos;
    m_abatimento = achaSemCaixa(m_modelo, kAbatimento, 0) != std::string::npos;
}

// A title with no row gives an empty string, which then erases the placeholder.
std::string MensagemBoleto::busca(Consulta& q, Col coluna, std::string_view chave) {
    if (q.fonte == nullptr)
        throw ErroLayout("A consulta " + std::string(q.membro) + " não foi aberta para " + m_escritor + ".");
    q.fonte->close();
    q.fonte->setParam("sequencial_titulo_receber", chave);
    q.fonte->open();
    if (!q.fonte->first()) return {};
    // colunas() builds the column lookup on the first row found and reuses it for later titles.
    return std::string(texto::Apara(q.colunas()[coluna]));
}

const std::string& MensagemBoleto::para(const Linha& titulo) {
    // Starts again from the template on every call. The returned reference is overwritten by the
    // next call.
    m_texto = m_modelo;
    if (m_nota || m_pedido || m_clienteAgente) {
        const std::string chave = std::to_string(titulo.inteiro(Col::CHAVE));
        if (m_nota) substitui(m_texto, kNota, busca(m_qNota, Col::NUMERO_NOTA, chave));
        if (m_pedido) substitui(m_texto, kPedido, busca(m_qPedido, Col::NUMERO_PEDIDO, chave));
        // Customer and agent come from one query, run once for both placeholders. Without a row,
        // both placeholders are erased.
        if (m_clienteAgente) {
            std::string cliente, agente;
            RowSource* q = m_qClienteAgente.fonte;
            if (q == nullptr)
                throw ErroLayout("A consulta Q_ClienteAgenteTitulo não foi aberta para " + m_escritor + ".");
            q->close();
            q->setParam("sequencial_titulo_receber", chave);
            q->open();
            if (q->first()) {
                const Linha& l = m_qClienteAgente.colunas();
                cliente = texto::Apara(l[Col::CODIGO_CLIENTE]);
                agente = texto::Apara(l[Col::CODIGO_REPRESENTANTE]);
            }
            substitui(m_texto, kCliente, cliente);
            substitui(m_texto, kAgente, agente);
        }
    }
    if (m_abatimento) {
        const std::int64_t abatimento = titulo.inteiro(Col::VALOR_ABATIMENTO);
        // A zero or negative abatement removes the placeholder. 150000 gives " Conceder Abatimento
        // de 1.500,00 sobre o Valor do Título".
        const std::string frase =
            abatimento > 0 ? " Conceder Abatimento de " + valorEmReais(abatimento) + " sobre o Valor do Título" : std::string();
        substitui(m_texto, kAbatimento, frase, true);
    }
    // Accents are removed before control characters are mapped.
    m_mensagem = semControles(texto::RemoveAcentos(m_texto));
    return m_mensagem;
}

// Width counts characters. Runs of ASCII other than "\n" are copied in one piece, limited by the
// room left; any other character is taken alone, and a "\n" becomes a blank. With largura 5,
// "ab\ncd" gives "ab cd". Text past n*largura characters is dropped, and lines after the message
// ends are all blanks.
std::vector<std::string> fatiaMensagem(std::string_view mensagem, std::size_t n, std::size_t largura) {
    std::vector<std::string> linhas(n);
    std::size_t i = 0;  // byte of the next character
    for (std::size_t l = 0; l < n; ++l) {
        std::string& linha = linhas[l];
        // Extra room for multi-byte characters, whose bytes can exceed largura.
        linha.reserve(largura + 8);
        for (std::size_t k = 0; k < largura && i < mensagem.size();) {
            // A run of plain ASCII characters at once, then one other character.
            std::size_t fim = i;
            while (fim < mensagem.size() && fim - i < largura - k && static_cast<unsigned char>(mensagem[fim]) < 0x80 &&
                   mensagem[fim] != '\n')
                ++fim;
            linha.append(mensagem.substr(i, fim - i));
            k += fim - i;
            i = fim;
            if (k == largura || i == mensagem.size()) break;
            const std::size_t de = i;
            (void)texto::proximoCodigo(mensagem, i);
            if (i - de == 1 && mensagem[de] == '\n') linha.push_back(' ');
            else linha.append(mensagem.substr(de, i - de));
            ++k;
        }
        linha = completa(std::move(linha), largura);
    }
    return linhas;
}

// Example with largura 10 and "abc defghij kl": "abc " holds 4, and "defghij" (7) would reach 11,
// so "abc" is closed with its blank dropped. Then "defghij kl" fills exactly 10, giving two lines.
std::vector<std::string> quebraMensagem(std::string_view mensagem, std::size_t n, std::size_t largura) {
    std::vector<std::string> linhas;
    std::string atual;
    std::size_t tamAtual = 0;
    auto fecha = [&] {
        while (tamAtual > 0 && atual.back() == ' ') {  // blanks at a break are dropped
            atual.pop_back();
            --tamAtual;
        }
        if (tamAtual > 0) linhas.push_back(atual);
        atual.clear();
        tamAtual = 0;
    };
    std::size_t i = 0;
    while (i < mensagem.size()) {
        if (mensagem[i] == '\n') {
            fecha();
            ++i;
            continue;
        }
        if (mensagem[i] == ' ') {
            // Blanks never start a line and are not added to a full one.
            if (tamAtual > 0 && tamAtual < largura) {
                atual.push_back(' ');
                ++tamAtual;
            }
            ++i;
            continue;
        }
        std::size_t fim = i;  // one word
        while (fim < mensagem.size() && mensagem[fim] != ' ' && mensagem[fim] != '\n') ++fim;
        std::vector<std::string_view> palavra = caracteres(mensagem.substr(i, fim - i));
        i = fim;
        // Breaks before a word that does not fit, but only when the line is not empty. A word
        // longer than a line then fills lines character by character.
        if (tamAtual > 0 && tamAtual + palavra.size() > largura) fecha();
        for (std::string_view c : palavra) {  // a word longer than a line is split
            if (tamAtual == largura) fecha();
            atual.append(c);
            ++tamAtual;
        }
    }
    fecha();
    // Keeps the first n lines; resize then adds empty ones, which completa turns into blanks.
    if (linhas.size() > n) linhas.resize(n);
    linhas.resize(n);
    for (std::string& l : linhas) l = completa(std::move(l), largura);
    return linhas;
}

void LinhasMensagem::define(const std::vector<std::string>& linhas) {
    // Lines past six are ignored and missing ones are cleared.
    for (std::size_t i = 0; i < m_linhas.size(); ++i) m_linhas[i] = i < linhas.size() ? linhas[i] : std::string();
}

std::string_view LinhasMensagem::columnName(int i) const {
    static constexpr std::string_view kNomes[] = {"MENSAGEM_1", "MENSAGEM_2", "MENSAGEM_3",
                                                  "MENSAGEM_4", "MENSAGEM_5", "MENSAGEM_6"};
    // i is not checked; only 0 to 5 are valid.
    return kNomes[i];
}

// Exact, case-sensitive match; -1 for any other name.
int LinhasMensagem::columnIndex(std::string_view nome) const {
    for (int i = 0; i < 6; ++i)
        if (columnName(i) == nome) return i;
    return -1;
}

}  // namespace quelvora::cnab::cnab400

// Test support for the return readers.
#include "apoio.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cnab/catalogo.hpp"
#include "cnab/retorno/consultas_vazias.hpp"

namespace quelvora::teste {

// The title-and-account query over the fake database's rows.
class ConsultasFalsas::Consulta final : public RowSource {
public:
    // Holds a reference to the owning fake base, so each open() reads linhasTitulo and contas as
    // they stand at that moment; the column list is fixed here from colunasLocalizaTitulo() and is
    // the same whether or not a row is found.
    explicit Consulta(ConsultasFalsas& base)
        : m_base(base), m_colunas(cnab::retorno::colunasLocalizaTitulo()) {}

    std::string_view name() const override { return "qryLocalizaTitulo"; }
    // Parameters are kept as text by name; setting the same name again replaces the earlier value,
    // and nothing is parsed until open().
    void setParam(std::string_view nome, std::string_view valor) override {
        m_parametros[std::string(nome)] = std::string(valor);
    }
    // Clearing the row first means a miss leaves no row from an earlier open(). Both key
    // parameters must hold decimal text, since std::stoll throws on anything that does not start
    // with a number.
    void open() override {
        m_linha.reset();
        const std::int64_t titulo = std::stoll(m_parametros["sequencial_titulo_receber"]);
        const std::int64_t conta = std::stoll(m_parametros["sequencial_conta_corrente"]);
        // The call is logged with the parsed numbers, so a parameter "0015" is recorded as 15.
        m_base.chamadas.push_back("qryLocalizaTitulo " + std::to_string(titulo) + " " +
                                  std::to_string(conta));
        // A row given in linhasTitulo for the title key wins outright, whatever the account.
        if (const auto it = m_base.linhasTitulo.find(titulo); it != m_base.linhasTitulo.end()) {
            m_linha = it->second;
            return;
        }
        // Otherwise a row is built from the account with that key; account 0 never matches, and
        // the loop does not stop, so with duplicate keys the last one wins.
        for (const ContaFalsa& c : m_base.contas)
            if (c.chave == conta && conta != 0)
                m_linha =
                    std::map<std::string, std::string>{{"SEQUENCIAL_CONTA_CORRENTE", std::to_string(conta)},
                                                       {"NUMERO_CONTA", std::to_string(c.numero)},
                                                       {"DIGITO_CONTA", c.digito},
                                                       {"NOSSO_NUMERO", "."}};
    }
    // At most one row: first() reports whether open() found one and next() always ends.
    bool first() override { return m_linha.has_value(); }
    bool next() override { return false; }
    int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    std::string_view columnName(int i) const override { return m_colunas[static_cast<std::size_t>(i)]; }
    // Linear search over the fixed columns; -1 when the name is not one of them.
    int columnIndex(std::string_view nome) const override {
        for (std::size_t i = 0; i < m_colunas.size(); ++i)
            if (m_colunas[i] == nome) return static_cast<int>(i);
        return -1;
    }
    // Empty when there is no row or the row lacks that column; the view points into m_linha and is
    // only good until the next open().
    std::string_view value(int i) const override {
        if (!m_linha) return {};
        const auto it = m_linha->find(m_colunas[static_cast<std::size_t>(i)]);
        return it == m_linha->end() ? std::string_view() : std::string_view(it->second);
    }
    // Null means no row or the column missing from the row's map; a column present with empty text
    // is not null.
    bool isNull(int i) const override {
        return !m_linha || m_linha->find(m_colunas[static_cast<std::size_t>(i)]) == m_linha->end();
    }

private:
    ConsultasFalsas& m_base;
    std::vector<std::string> m_colunas;
    std::map<std::string, std::string> m_parametros;
    // Empty when the last open() found nothing.
    std::optional<std::map<std::string, std::string>> m_linha;
};

// The query keeps a reference to *this, and this object owns it through m_consulta, so the query
// never outlives the base it reads.
ConsultasFalsas::ConsultasFalsas() : m_consulta(std::make_unique<Consulta>(*this)) {}

// First account with that key decides; one without validaPrefixo answers 0, an unknown key answers
// nullopt. This lookup is not recorded in chamadas.
std::optional<int> ConsultasFalsas::validaPrefixoExtensaoConta(std::int64_t conta) {
    for (const ContaFalsa& c : contas)
        if (c.chave == conta) return c.validaPrefixo.value_or(0);
    return std::nullopt;
}

// Only the name's start and the exact extension are matched; bank and account are logged but play
// no part. An empty prefix matches every name.
bool ConsultasFalsas::nomeArquivoCadastrado(std::string_view arquivo, std::string_view extensao,
                                            std::int64_t banco, std::int64_t conta) {
    chamadas.push_back("nomeArquivoCadastrado " + std::string(arquivo) + " " + std::string(extensao) + " " +
                       std::to_string(banco) + " " + std::to_string(conta));
    for (const auto& [prefixo, ext] : nomesCadastrados)
        if (arquivo.substr(0, prefixo.size()) == prefixo && extensao == ext) return true;
    return false;
}

std::optional<TituloEncontrado> ConsultasFalsas::tituloPorChave(std::int64_t chave) {
    chamadas.push_back("tituloPorChave " + std::to_string(chave));
    // The hook runs after the call is logged and before the search, so a throwing hook stops the
    // lookup with the call already recorded.
    if (aoProcurarChave) aoProcurarChave(chave);
    for (const TituloFalso& t : titulos)
        if (t.chave == chave)
            return TituloEncontrado{t.chave, t.banco, t.bancoCorrespondente, t.conta, t.contaCorrespondente};
    return std::nullopt;
}

// Matches on the digits of numeroBanco with leading zeros removed, e.g. "00.123-4" gives "1234",
// against digitos as given; a number with no digits other than zeros becomes empty. Returns 0 when
// nothing matches.
std::int64_t ConsultasFalsas::tituloPorNumeroBanco(std::string_view digitos, std::int64_t banco,
                                                   std::int64_t conta) {
    chamadas.push_back("tituloPorNumeroBanco " + std::string(digitos) + " " + std::to_string(banco) + " " +
                       std::to_string(conta));
    for (const TituloFalso& t : titulos) {
        std::string d;
        for (const char ch : t.numeroBanco)
            if (ch >= '0' && ch <= '9') d += ch;
        // When every digit is '0' (or there are none) find_first_not_of gives npos, so the whole
        // string is erased.
        d.erase(0, d.find_first_not_of('0') == std::string::npos ? d.size() : d.find_first_not_of('0'));
        // Either bank field may match; an account of 0 accepts any account.
        const bool doBanco = t.banco == banco || t.bancoCorrespondente == banco;
        const bool daConta = conta == 0 || t.conta == conta || t.contaCorrespondente == conta;
        if (d == digitos && doBanco && daConta) return t.chave;
    }
    return 0;
}

// Exact text match on the printed number and on banco alone (not bancoCorrespondente); titles with
// no printed number never match.
std::int64_t ConsultasFalsas::tituloPorNumeroImpresso(std::string_view nossoNumero, std::int64_t banco) {
    chamadas.push_back("tituloPorNumeroImpresso " + std::string(nossoNumero) + " " + std::to_string(banco));
    for (const TituloFalso& t : titulos)
        if (t.banco == banco && !t.impresso.empty() && t.impresso == nossoNumero) return t.chave;
    return 0;
}

// Not recorded in chamadas. Titles default identificador to 0, so a call with 0 returns the first
// title that never had one set.
std::int64_t ConsultasFalsas::tituloPorIdentificador(std::int64_t identificador) {
    for (const TituloFalso& t : titulos)
        if (t.identificador == identificador) return t.chave;
    return 0;
}

// First account that meets the condition; the first field is credito when set and the account key
// otherwise, e.g. chave 7, credito 0 gives 7.
std::optional<ContaEncontrada> ConsultasFalsas::conta(
    const std::function<bool(const ContaFalsa&)>& condicao) {
    for (const ContaFalsa& c : contas)
        if (condicao(c)) return ContaEncontrada{c.credito != 0 ? c.credito : c.chave, c.chave, c.caucionada};
    return std::nullopt;
}

// Unlike the other account lookups, inactive accounts are found too.
std::optional<ContaEncontrada> ConsultasFalsas::contaPorChave(std::int64_t chave) {
    chamadas.push_back("contaPorChave " + std::to_string(chave));
    return conta([&](const ContaFalsa& c) { return c.chave == chave; });
}

std::optional<ContaEncontrada> ConsultasFalsas::contaPorNumero(std::int64_t banco, std::int64_t numero) {
    chamadas.push_back("contaPorNumero " + std::to_string(banco) + " " + std::to_string(numero));
    return conta([&](const ContaFalsa& c) { return c.ativa && c.banco == banco && c.numero == numero; });
}

// codigoEmpresaBanco is compared as a number, so "00123" matches 123; text that does not start
// with a number makes std::stoll throw.
std::optional<ContaEncontrada> ConsultasFalsas::contaPorIdentificacaoNumero(std::int64_t banco,
                                                                            std::int64_t ident) {
    chamadas.push_back("contaPorIdentificacaoNumero " + std::to_string(banco) + " " + std::to_string(ident));
    return conta([&](const ContaFalsa& c) {
        return c.ativa && c.banco == banco && !c.codigoEmpresaBanco.empty() &&
               std::stoll(c.codigoEmpresaBanco) == ident;
    });
}

// Compared as text against either the company code or the identification.
std::optional<ContaEncontrada> ConsultasFalsas::contaPorIdentificacaoTexto(std::int64_t banco,
                                                                           std::string_view ident) {
    chamadas.push_back("contaPorIdentificacaoTexto " + std::to_string(banco) + " " + std::string(ident));
    return conta([&](const ContaFalsa& c) {
        return c.ativa && c.banco == banco && (c.codigoEmpresaBanco == ident || c.identificacao == ident);
    });
}

// Looked up by the original account's key only; titulo and carteira are just logged. 0 when the
// account is unknown.
std::int64_t ConsultasFalsas::contaLiquidacao(std::int64_t original, std::int64_t titulo,
                                              std::int64_t carteira) {
    chamadas.push_back("contaLiquidacao " + std::to_string(original) + " " + std::to_string(titulo) + " " +
                       std::to_string(carteira));
    for (const ContaFalsa& c : contas)
        if (c.chave == original) return c.liquidacao;
    return 0;
}

// Number and digit are joined and parsed: numero 1234 with digito "5" gives 12345, while digito
// "X" gives 1234, since std::stoll stops at the first non-digit.
std::optional<ContaEncontrada> ConsultasFalsas::contaPorNumeroDigito(std::int64_t banco,
                                                                     std::int64_t numero) {
    chamadas.push_back("contaPorNumeroDigito " + std::to_string(banco) + " " + std::to_string(numero));
    return conta([&](const ContaFalsa& c) {
        return c.ativa && c.banco == banco && std::stoll(std::to_string(c.numero) + c.digito) == numero;
    });
}

// Compared as a number, so leading zeros in codigoCedente do not matter; an empty code never
// matches.
std::optional<ContaEncontrada> ConsultasFalsas::contaPorCodigoCedente(std::int64_t banco,
                                                                      std::int64_t numero) {
    chamadas.push_back("contaPorCodigoCedente " + std::to_string(banco) + " " + std::to_string(numero));
    return conta([&](const ContaFalsa& c) {
        return c.ativa && c.banco == banco && !c.codigoCedente.empty() &&
               std::stoll(c.codigoCedente) == numero;
    });
}

// The bank is logged but ignored: one mapping serves every bank. 0 when the occurrence is
// unmapped.
std::int64_t ConsultasFalsas::trocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco) {
    chamadas.push_back("trocaInstrucaoRetorno " + std::to_string(ocorrencia) + " " + std::to_string(banco));
    const auto it = trocas.find(ocorrencia);
    return it == trocas.end() ? 0 : it->second;
}

// Not recorded; an unknown instruction gives an empty description.
std::string ConsultasFalsas::descricaoInstrucao(std::int64_t instrucao) {
    const auto it = descricoes.find(instrucao);
    return it == descricoes.end() ? std::string() : it->second;
}

// 0 when the occurrence is not in liquidam.
int ConsultasFalsas::ocorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) {
    chamadas.push_back("ocorrenciaLiquidaTitulo " + std::to_string(ocorrencia) + " " + std::to_string(banco));
    const auto it = liquidam.find(ocorrencia);
    return it == liquidam.end() ? 0 : it->second;
}

// Keyed by account number only; the bank is just logged.
std::optional<RotinaConta> ConsultasFalsas::rotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco) {
    chamadas.push_back("rotinaRetornoConta " + std::to_string(numeroConta) + " " + std::to_string(banco));
    const auto it = rotinas.find(numeroConta);
    if (it == rotinas.end()) return std::nullopt;
    return it->second;
}

// Always 1, whatever the sequence; not recorded.
std::int64_t ConsultasFalsas::proximoSequencial(std::string_view) {
    return 1;
}

// The same query object is handed out on every call, so parameters and the last row carry over
// between uses.
RowSource& ConsultasFalsas::qryLocalizaTitulo() {
    return *m_consulta;
}

// Each text overwrites the blanks at its 1-based position, e.g. linha(8, {{3, "AB"}}) gives "  AB
// "; later fields overwrite earlier ones where they overlap. A position of 0 or past largura + 1
// makes replace throw std::out_of_range.
std::string linha(std::size_t largura, std::initializer_list<std::pair<int, std::string>> campos) {
    std::string l(largura, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    // A text running past the width grows the string; this cuts it back to exactly largura.
    l.resize(largura, ' ');
    return l;
}

std::string arquivo(const std::string& nome, const std::vector<std::string>& linhas,
                    const std::string& quebra, bool quebraFinal) {
    // One folder per process: CTest runs the tests in parallel processes.
    const std::filesystem::path pasta =
        std::filesystem::path(::testing::TempDir()) / ("qv_retornos_" + std::to_string(::getpid()));
    // Both the folder and its parents are created on first use; later calls find it already there.
    std::filesystem::create_directories(pasta);
    const std::string caminho = (pasta / nome).string();
    // Binary mode writes the chosen break bytes as given, and trunc replaces a file of the same
    // name written earlier in this process.
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    // Every line but the last gets the break; the last gets it only when quebraFinal, e.g. three
    // lines without it give "a\r\nb\r\nc". No lines give an empty file.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        f << linhas[i];
        if (i + 1 < linhas.size() || quebraFinal) f << quebra;
    }
    return caminho;
}

// Only valid while a test runs. Parameterized names contain '/', which would act as a path
// separator, so "Arquivos/Quebras" and "mesmasLinhas/crlf" give
// "Arquivos_Quebras_mesmasLinhas_crlf.ret".
std::string nomeDoTeste(const std::string& extensao) {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string n = std::string(t->test_suite_name()) + "_" + t->name();
    for (char& c : n)
        if (c == '/') c = '_';
    return n + extensao;
}

// Moves the data set's cursor from the first record, stepping item times; an item past the end
// gives an empty value.
Valor valor(TF_ArquivoRetornoDetalhe& contexto, std::size_t item, std::string_view coluna) {
    ClientDataSet& cds = contexto.cdsRetorno;
    if (!cds.First()) return std::monostate{};
    for (std::size_t i = 0; i < item; ++i)
        if (!cds.Next()) return std::monostate{};
    return cds.valor(cds.indiceObrigatorio(coluna));
}

void importa(std::string_view exportacao, TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas) {
    const cnab::retorno::Leitor* leitor = cnab::leitorPorNome(exportacao);
    // On a null reader the ASSERT returns from this helper only, skipping the import; the calling
    // test goes on unless it checks for a fatal failure.
    ASSERT_NE(leitor, nullptr) << exportacao;
    leitor->importa(contexto, consultas);
}

}  // namespace quelvora::teste

// An ERP-like host of Quelvora Cobrança, built against the installed package only. It loads
// libquelvora.so with dlopen as the ERP does, opens the session with DBSyncXE, writes an Itaú
// remittance through the writer export from rows it holds itself, reads a Bradesco return through
// the reader export, and catches and prints the errors the exports raise (quelvora/erros.hpp).
//
//   hospedeiro <erp.db> <remittance to write> <return to read>
#include <dlfcn.h>

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "quelvora/quelvora.h"
#include "quelvora/remessa.hpp"
#include "quelvora/retorno.hpp"

namespace {

// The host's own rows, handed to the writer as its title query (the ERP hands its dataset).
class Linhas final : public quelvora::RowSource {
public:
    Linhas(std::string nome, std::vector<std::string> colunas, std::vector<std::vector<std::string>> linhas)
        : m_nome(std::move(nome)), m_colunas(std::move(colunas)), m_linhas(std::move(linhas)) {}
    std::string_view name() const override { return m_nome; }
    bool first() override { return !m_linhas.empty() && (m_atual = 0, true); }
    bool next() override { return ++m_atual < m_linhas.size(); }
    int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    std::string_view columnName(int i) const override { return m_colunas[static_cast<std::size_t>(i)]; }
    int columnIndex(std::string_view nome) const override {
        for (std::size_t i = 0; i < m_colunas.size(); ++i)
            if (m_colunas[i] == nome) return static_cast<int>(i);
        return -1;
    }
    std::string_view value(int i) const override { return m_linhas[m_atual][static_cast<std::size_t>(i)]; }
    bool isNull(int) const override { return false; }

private:
    std::string m_nome;
    std::vector<std::string> m_colunas;
    std::vector<std::vector<std::string>> m_linhas;
    std::size_t m_atual = 0;
};

Linhas titulosItau() {
    return Linhas("Q_ArquivoItau",
                  {"SEQUENCIAL_LINHA", "TOTAL_LINHAS", "NOME_EMPRESA", "DATA_REMESSA", "NUMERO_INSCRICAO",
                   "NUMERO_CONTA", "PREFIXO_AGENCIA", "DIGITO_CONTA_CORRENTE", "SEQUENCIAL_TITULO_RECEBER",
                   "NUMERO_TITULO_BANCO", "CARTEIRA", "TIPO_CARTEIRA", "CODIGO_INSTRUCAO_COBRANCA", "NUMERO_TITULO",
                   "DATA_VENCIMENTO", "VALOR", "DATA_EMISSAO", "DATA_DESCONTO", "DESCONTO", "TIPO_INSCRICAO", "CNPJ",
                   "RAZAO_SOCIAL", "ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF"},
                  {{" 000002", " 000004", "ZORFA DISTRIBUICAO LTDA", " 151226", " 12345678000195", " 12345", " 0504",
                    " 6", " 4711", " 12345678", " 109", "I", "01", "NF4711/1", "150127", " 0000000152050", "101226",
                    "000000", " 0000000000000", "02", " 11222333000181", "JOAO CAMARA E FILHOS LTDA",
                    "RUA DOUTOR JOSE BONIFACIO, 1234", "JARDIM SAO D", "12245000", "SAO JOSE DOS CA", "SP"},
                   {" 000003", " 000004", "ZORFA DISTRIBUICAO LTDA", " 151226", " 12345678000195", " 12345", " 0504",
                    " 6", " 4712", " 12345679", " 109", "I", "02", "4712", "150127", " 0000000009990", "101226",
                    "050127", " 0000000000150", "01", " 12345678909", "MARIA CONCEICAO DAVILA", "AV PAULISTA, 1000",
                    "BELA VISTA", "01310100", "SAO PAULO", "SP"}});
}

template <typename F>
F rotina(void* biblioteca, const char* nome) {
    void* p = dlsym(biblioteca, nome);
    if (p == nullptr) throw quelvora::Erro(std::string("a biblioteca não exporta ") + nome);
    return reinterpret_cast<F>(p);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "uso: hospedeiro <erp.db> <remessa a gravar> <retorno a ler>\n";
        return 2;
    }
    void* biblioteca = dlopen(QUELVORA_BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
    if (biblioteca == nullptr) {
        std::cerr << "Não foi possível carregar " << QUELVORA_BIBLIOTECA << ": " << dlerror() << "\n";
        return 1;
    }
    using Escritor = void (*)(TF_ArquivoRemessaDetalhe**);
    using Leitor = void (*)(TF_ArquivoRetornoDetalhe**);
    int falhas = 0;
    try {
        // The session: the host's parameter text (Windows-1252; this path is plain ASCII).
        const std::string parametros = std::string("SERVER NAME=") + argv[1] +
                                       "\r\nUSER NAME=ZORFA_DEMO\r\nDEFAULT COMPANY=1\r\nDRIVER=SQLITE\r\n";
        rotina<void (*)(void*, void*, const char*)>(biblioteca, "DBSyncXE")(nullptr, nullptr, parametros.c_str());
        rotina<void (*)(double)>(biblioteca, "SetEmpresa")(1);

        // A remittance, through the writer export, from the host's rows.
        const auto itau = rotina<Escritor>(biblioteca, "ex_gera_remessa_cobranca_itau");
        Linhas titulos = titulosItau();
        TF_ArquivoRemessaDetalhe tela;
        tela.nome_arquivo = argv[2];
        tela.rgLayout.ItemIndex = 0;
        tela.Q_ArquivoItau = &titulos;
        TF_ArquivoRemessaDetalhe* variavel = &tela;
        itau(&variavel);
        std::cout << "remessa gravada: " << tela.nome_arquivo << "\n";

        // A refusal: the writer's error reaches the host as an exception it catches by type.
        try {
            Linhas vazia("Q_ArquivoItau", {"SEQUENCIAL_LINHA"}, {});
            TF_ArquivoRemessaDetalhe outra;
            outra.nome_arquivo = std::string(argv[2]) + ".recusada";
            outra.rgLayout.ItemIndex = 0;
            outra.Q_ArquivoItau = &vazia;
            TF_ArquivoRemessaDetalhe* v = &outra;
            itau(&v);
            std::cout << "remessa vazia gravada\n";
        } catch (const quelvora::ErroCampoNaoEncontrado& e) {
            std::cout << "recusada (coluna): " << e.what() << "\n";
        } catch (const quelvora::ErroLayout& e) {
            std::cout << "recusada (layout): " << e.what() << "\n";
        }

        // A return, through the reader export, on the library's session.
        const auto bradesco = rotina<Leitor>(biblioteca, "ex_importa_retorno_cobranca_bradesco");
        TF_ArquivoRetornoDetalhe retorno;
        retorno.CaminhoArquivo = argv[3];
        retorno.rgLayout.ItemIndex = 1;
        retorno.CodigoBancoRetorno = retorno.F_ArquivoRetorno.CODIGO_BANCO = 237;
        TF_ArquivoRetornoDetalhe* r = &retorno;
        bradesco(&r);
        std::cout << "retorno lido: " << retorno.resumo.itens << " itens, " << retorno.cdsRetorno.RecordCount()
                  << " linhas no conjunto de itens\n";
        if (retorno.resumo.itens == 0) ++falhas;

        // A file that is not there: the reader raises quelvora::ErroArquivo.
        try {
            TF_ArquivoRetornoDetalhe ausente;
            ausente.CaminhoArquivo = std::string(argv[3]) + ".nao-existe";
            ausente.rgLayout.ItemIndex = 1;
            TF_ArquivoRetornoDetalhe* a = &ausente;
            bradesco(&a);
            std::cout << "arquivo ausente lido?\n";
            ++falhas;
        } catch (const quelvora::ErroArquivo& e) {
            std::cout << "erro esperado: " << e.what() << "\n";
        }
    } catch (const quelvora::Erro& e) {
        std::cerr << "Erro da biblioteca: " << e.what() << "\n";
        ++falhas;
    }
    rotina<void (*)()>(biblioteca, "LibExit")();
    return falhas == 0 ? 0 : 1;
}

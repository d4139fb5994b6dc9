// The tool's database session and the reading commands' small helpers.
#include <fstream>
#include <iostream>
#include <random>

#include "erp/esquema.hpp"
#include "leitura.hpp"
#include "quelvora/quelvora.h"
#include "session/configuracao.hpp"
#include "session/global_library.hpp"
#include "text/cp1252.hpp"

namespace quelvora::ferramenta {

SessaoErp::SessaoErp(const std::string& banco, const std::string& usuario) {
    std::string arquivo = banco;
    if (arquivo.empty()) {
        std::random_device r;
        m_temporaria = std::filesystem::temp_directory_path() / ("quelvora-erp-" + std::to_string(r()));
        std::filesystem::create_directories(*m_temporaria);
        arquivo = (*m_temporaria / "erp.db").string();
        erp::cria(arquivo, sessao::senhaPapel());
    }
    const std::string driver = enderecoPostgresql(arquivo) ? "POSTGRESQL" : "SQLITE";
    const std::string parametros =
        "SERVER NAME=" + arquivo + "\r\nUSER NAME=" + usuario + "\r\nDRIVER=" + driver + "\r\n";
    DBSyncXE(nullptr, nullptr, texto::codificaWindows1252(parametros).c_str());
}

SessaoErp::~SessaoErp() {
    LibExit();
    std::error_code e;
    if (m_temporaria) std::filesystem::remove_all(*m_temporaria, e);
}

QSqlDatabase SessaoErp::conexao() const {
    return QSqlDatabase::database(QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao), false);
}

bool enderecoPostgresql(std::string_view banco) {
    return banco.rfind("postgresql://", 0) == 0 || banco.rfind("postgres://", 0) == 0;
}

std::int64_t inteiroOpcao(const Opcoes& o, const std::string& nome, std::int64_t padrao) {
    const std::string v = o.valor(nome);
    if (v.empty()) return padrao;
    std::size_t fim = 0;
    long long n = 0;
    try {
        n = std::stoll(v, &fim);
    } catch (const std::exception&) {
        fim = 0;
    }
    if (fim != v.size()) throw std::invalid_argument(nome + " deveria ser um número: " + v);
    return n;
}

std::int64_t bancoDoArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::string linha;
    if (!std::getline(f, linha)) return 0;
    if (linha.rfind("\xEF\xBB\xBF", 0) == 0) linha.erase(0, 3);
    const std::size_t pos = linha.size() > 7 && linha[7] == '0' ? 0 : 76;  // CNAB 240 file header: 8 is "0"
    if (linha.size() < pos + 3) return 0;
    std::int64_t banco = 0;
    for (std::size_t i = pos; i < pos + 3; ++i) {
        if (linha[i] < '0' || linha[i] > '9') return 0;
        banco = banco * 10 + (linha[i] - '0');
    }
    return banco;
}

int imprimeLeitura(std::string_view leitor, TF_ArquivoRetornoDetalhe& contexto, FormatoItens formato) {
    if (contexto.resumo.situacao == ResumoImportacao::Situacao::Lida)
        escreveItens(contexto.cdsRetorno, formato, std::cout);
    std::cout.flush();
    imprimeResumo(leitor, contexto, std::cerr);
    return contexto.resumo.situacao == ResumoImportacao::Situacao::Lida ? 0 : 1;
}

}  // namespace quelvora::ferramenta

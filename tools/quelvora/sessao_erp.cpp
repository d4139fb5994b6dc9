// The tool's database session and the reading commands' small helpers.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <cerrno>

#include "erp/esquema.hpp"
#include "leitura.hpp"
#include "quelvora/quelvora.h"
#include "session/configuracao.hpp"
#include "session/global_library.hpp"
#include "text/cp1252.hpp"

namespace quelvora::ferramenta {

SessaoErp::SessaoErp(const std::string& banco, const std::string& usuario) {
    std::string arquivo = banco;
    // A non-empty banco must be a PostgreSQL URL or a regular file. A directory is reported as
    // EISDIR and a missing path as ENOENT.
    if (!arquivo.empty() && !enderecoPostgresql(arquivo) && !std::filesystem::is_regular_file(arquivo))
        throw ErroArquivo(erroArquivo("abrir o banco de dados", arquivo,
                                      std::filesystem::exists(arquivo) ? EISDIR : ENOENT));
    // With no database given, a temporary one is created in a folder that the destructor removes.
    if (arquivo.empty()) {
        m_temporaria = pastaTemporaria("erp");
        arquivo = (*m_temporaria / "erp.db").string();
        erp::cria(arquivo, sessao::senhaPapel());
    }
    const std::string driver = enderecoPostgresql(arquivo) ? "POSTGRESQL" : "SQLITE";
    // The parameters are CRLF-separated and passed in Windows-1252.
    const std::string parametros =
        "SERVER NAME=" + arquivo + "\r\nUSER NAME=" + usuario + "\r\nDRIVER=" + driver + "\r\n";
    DBSyncXE(nullptr, nullptr, texto::codificaWindows1252(parametros).c_str());
}

SessaoErp::~SessaoErp() {
    // The library session is closed before its temporary database folder is removed.
    LibExit();
    if (m_temporaria) liberaTemporario(*m_temporaria);
}

QSqlDatabase SessaoErp::conexao() const {
    return QSqlDatabase::database(QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao), false);
}

bool enderecoPostgresql(std::string_view banco) {
    // rfind with position 0 tests only the prefix.
    return banco.rfind("postgresql://", 0) == 0 || banco.rfind("postgres://", 0) == 0;
}

std::int64_t inteiroOpcao(const Opcoes& o, const std::string& nome, std::int64_t padrao) {
    return o.inteiro(nome, padrao);
}

std::int64_t bancoDoArquivo(const std::string& caminho) {
    // Returns 0 when there is no first line, the line is too short, or a non-digit appears in the
    // code.
    std::ifstream f(caminho, std::ios::binary);
    std::string linha;
    if (!std::getline(f, linha)) return 0;
    // A UTF-8 byte order mark is removed so the offsets count from the first record byte.
    if (linha.rfind("\xEF\xBB\xBF", 0) == 0) linha.erase(0, 3);
    // The position is 0 when byte 7 is '0', as in a CNAB 240 header, and 76 otherwise. A line
    // starting "341" followed by a '0' at byte 7 gives bank 341.
    const std::size_t pos = linha.size() > 7 && linha[7] == '0' ? 0 : 76;  // CNAB 240 file header: 8 is "0"
    if (linha.size() < pos + 3) return 0;
    std::int64_t banco = 0;
    for (std::size_t i = pos; i < pos + 3; ++i) {
        if (linha[i] < '0' || linha[i] > '9') return 0;
        banco = banco * 10 + (linha[i] - '0');
    }
    return banco;
}

int codigoSaida(const ResumoImportacao& r) {
    // The order matters: a refusal wins over zero items, and zero items wins over a partial
    // import.
    if (r.situacao != ResumoImportacao::Situacao::Lida) return kSaidaRecusada;
    if (r.itens == 0) return kSaidaNadaImportado;
    if (!r.linhasNaoImportadas.empty()) return kSaidaParcial;
    return kSaidaLida;
}

int imprimeLeitura(std::string_view leitor, TF_ArquivoRetornoDetalhe& contexto, FormatoItens formato,
                   const std::vector<std::string>& colunas, SaidaItens* saida) {
    // Items are printed only for a file that was read. A streaming SaidaItens only needs its final
    // flush.
    if (contexto.resumo.situacao == ResumoImportacao::Situacao::Lida) {
        if (saida != nullptr)
            saida->conclui();
        else
            escreveItens(contexto.cdsRetorno, formato, std::cout, colunas);
    }
    // Both stdout layers are flushed before the summary goes to stderr.
    std::cout.flush();
    std::fflush(stdout);
    imprimeResumo(leitor, contexto, std::cerr);
    return codigoSaida(contexto.resumo);
}

EntradaLegivel::EntradaLegivel(std::string caminho) : m_original(std::move(caminho)) {
    struct stat info{};
    // "-" means stdin and is never checked with stat.
    if (m_original != "-" && ::stat(m_original.c_str(), &info) != 0)
        throw ErroArquivo(erroArquivo("abrir o arquivo de retorno", m_original, errno));
    if (m_original != "-" && S_ISDIR(info.st_mode))
        throw ErroArquivo(erroArquivo("abrir o arquivo de retorno", m_original, EISDIR));
    // A FIFO, character device or socket is copied to a temporary file so the reader gets a path
    // it can read.
    if (m_original != "-" && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode) && !S_ISSOCK(info.st_mode))
        return;  // a file: the reader reads it where it is
    std::ifstream pipe;
    std::istream* in = &std::cin;
    if (m_original != "-") {
        pipe.open(m_original, std::ios::binary);
        in = &pipe;
    }
    m_pasta = pastaTemporaria("entrada");
    const std::string nome = m_original == "-" ? "stdin" : std::filesystem::path(m_original).filename().string();
    // The copy keeps the input's file name, or "stdin".
    m_copia = (*m_pasta / (nome.empty() ? "stdin" : nome)).string();
    std::ofstream out(m_copia, std::ios::binary);
    out << in->rdbuf();
    // Only a failure of the output stream is checked here.
    if (!out) throw ErroArquivo("Não foi possível ler a entrada \"" + m_original + "\".");
}

EntradaLegivel::~EntradaLegivel() {
    // The copy's folder is removed only when a copy was made.
    if (m_pasta) liberaTemporario(*m_pasta);
}

}  // namespace quelvora::ferramenta

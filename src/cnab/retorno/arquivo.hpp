// A return file read line by line, in one streaming pass (the line count is taken by a quick scan
// first, for the progress bar). Lines may end in CR LF or LF alone, the last one may lack its
// break, and a UTF-8 byte-order mark is honoured: such a file is read as UTF-8 and its lines are
// handed over in Windows-1252, one byte per character, so that positions count characters. An
// input that cannot be read twice (a pipe, standard input as "-") is read whole into memory first.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quelvora::cnab::retorno {

class ArquivoRetorno {
public:
    // Opens the file ("-": standard input); throws quelvora::ErroArquivo when it cannot be read.
    explicit ArquivoRetorno(const std::string& caminho);
    ~ArquivoRetorno();
    ArquivoRetorno(const ArquivoRetorno&) = delete;
    ArquivoRetorno& operator=(const ArquivoRetorno&) = delete;

    // Number of lines of the file (a last line without its break counts). Reading starts over.
    [[nodiscard]] long contaLinhas();
    // The next line without its line break, in Windows-1252; false at the end of the file. The
    // text stays valid until the next call.
    bool proxima(std::string_view& linha);
    [[nodiscard]] long numeroLinha() const { return m_numero; }  // of the last line given, from 1
    [[nodiscard]] bool utf8() const { return m_utf8; }

private:
    [[noreturn]] void falha(const char* acao) const;
    // The next line of the file (with its break) from the block read ahead; false at the end.
    bool linhaDoArquivo(std::string_view& linha);

    std::string m_caminho;
    std::FILE* m_arquivo = nullptr;
    std::string m_bloco;  // the file read ahead in large blocks; lines are cut in place
    std::size_t m_inicio = 0, m_fim = 0;  // the part of m_bloco not yet handed over
    bool m_fimArquivo = false;
    std::string m_convertida;
    bool m_emMemoria = false;  // a pipe or standard input, kept whole in m_memoria
    std::string m_memoria;
    std::size_t m_posicao = 0;
    long m_numero = 0;
    bool m_utf8 = false;
};

}  // namespace quelvora::cnab::retorno

// The output file of a writer. Records go to a temporary file in the target's folder, which
// takes the target's name only when the whole file is written; on any failure nothing is left at
// the target path and the temporary file is removed.
#pragma once

#include <string>
#include <string_view>

namespace quelvora::cnab {

class ArquivoSaida {
public:
    explicit ArquivoSaida(std::string caminho);
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // One line: the bytes as they stand, then CR LF.
    void linha(std::string_view bytes);
    // Writes what is buffered, closes the file and gives it the target's name.
    void conclui();

private:
    void descarrega();

    std::string m_caminho;
    std::string m_temporario;
    std::string m_buffer;
    int m_fd = -1;
};

}  // namespace quelvora::cnab

// The output file of a writer. Records go to an unnamed file in the target's folder, which takes
// the target's name only when the whole file is written; on any failure (or a kill) nothing is left
// at the target path. A target that exists and is not a regular file (a device, a folder) is refused.
#pragma once

#include <sys/types.h>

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
    void vinculaSemNome();

    std::string m_caminho;
    std::string m_pasta;
    std::string m_temporario;  // the hidden name, where the file system has no unnamed files
    mode_t m_modo = 0644;
    std::string m_buffer;
    int m_fd = -1;
};

}  // namespace quelvora::cnab

// The outline of a context file found by one quick pass over its bytes, read in pieces: where each
// array member of the root object lies and where each of its rows (objects) begins and ends, and
// the root object without the contents of those arrays. With it the rows are parsed one by one,
// each as a small document, and the file need not be held in memory whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelvora::ferramenta {

struct EstruturaJson {
    struct Linha {
        std::uint32_t inicio;  // the row's '{'
        std::uint32_t fim;     // its closing '}'
    };
    struct Lista {
        std::uint32_t abre;   // the member's '['
        std::uint32_t fecha;  // its ']'
        std::vector<Linha> linhas;
    };
    std::vector<Lista> listas;  // the root's array members, in the file's order
    std::string esqueleto;      // the text with every one of those arrays emptied: "[]"
};

// The pass. The text (under 4 GB) is given in pieces, in order, each a multiple of 64 bytes long
// except the last. It takes the text when it is shaped as a context file usually is: a root object
// whose array members hold objects separated by one comma and blanks. It reads quotes, escapes
// and brackets only, so a text it takes may still be malformed inside the rows or in the rest of
// the root object; the caller parses those.
class ContornoJson {
public:
    void trecho(const char* dados, std::size_t tamanho);
    // The outline, or nothing when the text is not shaped so.
    std::optional<EstruturaJson> conclui();

private:
    bool colchete(const char* trecho, std::uint32_t inicioTrecho, std::uint32_t pos);
    bool vao(const char* trecho, std::uint32_t inicioTrecho, std::uint32_t ate);

    static constexpr int kMaxima = 64;
    EstruturaJson m_estrutura;
    bool m_valido = true;
    std::uint32_t m_lidos = 0;        // bytes given so far
    std::uint64_t m_dentro = 0;       // all ones when the next piece starts inside a string
    bool m_escapado = false;          // the next piece's first byte follows an escaping backslash
    char m_pilha[kMaxima] = {};
    int m_profundidade = 0;
    bool m_fechada = false;           // the root object has ended
    std::uint32_t m_inicioLinha = 0;
    std::uint32_t m_copiado = 0;      // the skeleton holds the text up to here
    bool m_emLista = false;
    // Between rows: from where the blanks are still to be checked, and the commas seen there.
    bool m_noVao = false;
    std::uint32_t m_vaoDe = 0;
    int m_virgulas = 0;
};

}  // namespace quelvora::ferramenta

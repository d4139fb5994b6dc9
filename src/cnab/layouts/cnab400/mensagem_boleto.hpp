// The boleto message of the Caixa and Sicredi writers: a template kept in OBSERVACAO_BOLETO of a
// bank row of ZORFA_FIN.BANCO, with placeholders for the title's invoice, order, customer, agent
// and abatement. The template is read once per file; the title lookups run only for the
// placeholders the template holds, on queries set up once and re-run with the title's key. A query
// that fails stops the file with the database's message, so a placeholder is never written into a
// bank file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cnab/linha.hpp"
#include "quelvora/remessa.hpp"

namespace quelvora::cnab::cnab400 {

class MensagemBoleto {
public:
    // Reads the template of bank `bancoModelo` with the context's Q_ObservacaoBoleto.
    MensagemBoleto(const TF_ArquivoRemessaDetalhe& contexto, std::string_view escritor, std::string_view bancoModelo);

    // The title's message: placeholders replaced, accents mapped (letter case kept), line breaks
    // kept as "\n" and other control characters as blanks.
    const std::string& para(const Linha& titulo);

    [[nodiscard]] const std::string& modelo() const { return m_modelo; }

private:
    struct Consulta {
        RowSource* fonte = nullptr;
        std::string_view membro;
        std::optional<Linha> linha;  // its columns, looked up on the first title and kept
        const Linha& colunas() {
            if (!linha) linha.emplace(*fonte);
            return *linha;
        }
    };
    std::string busca(Consulta& q, Col coluna, std::string_view chave);

    std::string m_escritor;
    std::string m_modelo;
    bool m_nota = false, m_pedido = false, m_clienteAgente = false, m_abatimento = false;
    Consulta m_qNota, m_qPedido, m_qClienteAgente;
    std::string m_texto, m_mensagem;
};

// "1.234,56" from an amount in hundredths.
[[nodiscard]] std::string valorEmReais(std::int64_t centesimos);

// The message cut into `n` lines of `largura` characters (characters 1 to largura, ...), each
// padded with blanks; a line break counts as a blank.
[[nodiscard]] std::vector<std::string> fatiaMensagem(std::string_view mensagem, std::size_t n, std::size_t largura);

// The message word-wrapped into lines of at most `largura` characters: breaks at blanks, a word
// longer than a line is split, line breaks of the template start a new line, empty lines are
// dropped; at most `n` lines, the missing ones blank, each padded to `largura`.
[[nodiscard]] std::vector<std::string> quebraMensagem(std::string_view mensagem, std::size_t n, std::size_t largura);

// A row source of one row holding a message's lines as MENSAGEM_1 ... MENSAGEM_6.
class LinhasMensagem final : public RowSource {
public:
    void define(const std::vector<std::string>& linhas);

    std::string_view name() const override { return "mensagem do boleto"; }
    bool first() override { return true; }
    bool next() override { return false; }
    int columnCount() const override { return 6; }
    std::string_view columnName(int i) const override;
    int columnIndex(std::string_view nome) const override;
    std::string_view value(int i) const override { return m_linhas[static_cast<std::size_t>(i)]; }
    bool isNull(int) const override { return false; }

private:
    std::array<std::string, 6> m_linhas;
};

}  // namespace quelvora::cnab::cnab400

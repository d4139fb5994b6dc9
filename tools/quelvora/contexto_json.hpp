// Context files: a remittance context as one JSON object. "rgLayout" is the layout index; every
// other key is a query member (qryRemessaCNAB400, Q_BradescoRegistro7, Q_Banco, ...) holding an
// array of rows, each an object of column name -> text (or null). A query's rows are its result
// whatever parameters the writer sets, except that a row with a column named after a parameter
// answers only for that parameter's value (the per-title lookups of the boleto message). A member
// given as {"erro": "<message>"} is a query that fails with that database message.
//
// The file is read once into memory and parsed on demand, without a document tree: a row keeps,
// per column, where its text lies in the file (texts with escapes and numbers are decoded once
// into a side buffer), so a large remittance costs about a third of its file's size on top of it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "quelvora/remessa.hpp"

namespace quelvora::ferramenta {

class ContextoJson : public TF_ArquivoRemessaDetalhe {
public:
    // Called once the file is known to be well formed, before any row is built: the layout index
    // and the number of rows of each query member. May throw to refuse the file.
    using Contagem = std::function<void(int rgLayout, const std::map<std::string, std::size_t>& linhas)>;

    // Reads the file; throws quelvora::Erro with a message on any malformed content.
    static std::unique_ptr<ContextoJson> carrega(const std::string& caminho, const Contagem& contagem = {});
    static std::unique_ptr<ContextoJson> deTexto(const std::string& json, const Contagem& contagem = {});
    ~ContextoJson() override;

    // Leaves open, of the title queries (qryRemessaCNAB400, Q_ArquivoItau, Q_ArquivoReal), only the
    // one named: the one the writer declares, as the generation step opens only that one.
    void abreSomente(std::string_view consulta);

    struct Dados;

private:
    ContextoJson();
    static std::unique_ptr<ContextoJson> le(std::unique_ptr<Dados> dados, const Contagem& contagem);

    std::unique_ptr<Dados> m_dados;
    std::map<std::string, std::unique_ptr<RowSource>> m_consultas;
};

}  // namespace quelvora::ferramenta

// Context files: a remittance context as one JSON object. "rgLayout" is the layout index; every
// other key is a query member (qryRemessaCNAB400, Q_BradescoRegistro7, Q_Banco, ...) holding an
// array of rows, each an object of column name -> text (or null). A query's rows are its result
// whatever parameters the writer sets, except that a parameter named as one of the rows' columns
// keeps only the rows whose column holds the parameter's value.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "quelvora/remessa.hpp"

namespace quelvora::ferramenta {

class ContextoJson : public TF_ArquivoRemessaDetalhe {
public:
    // Reads the file; throws quelvora::Erro with a message on any malformed content.
    static std::unique_ptr<ContextoJson> carrega(const std::string& caminho);
    static std::unique_ptr<ContextoJson> deTexto(const std::string& json);

    // Leaves open, of the title queries (qryRemessaCNAB400, Q_ArquivoItau, Q_ArquivoReal), only the
    // one named: the one the writer declares, as the generation step opens only that one.
    void abreSomente(std::string_view consulta);

private:
    std::map<std::string, std::unique_ptr<RowSource>> m_consultas;
};

}  // namespace quelvora::ferramenta

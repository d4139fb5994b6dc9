// The Banco Safra writers. The reference and version 1 write one record per title, numbered by
// the query; versions 2 and 3 follow a registration's detail with its abatement record and count
// their own lines.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/safra_registros.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::safra {

struct Membro {
    Registro header;
    Registro detalhe;
    Registro trailer;
    bool abatimentoProprio = false;  // the abatement record after a registration's detail, own line count
};

class EscritorSafra final : public Escritor {
public:
    constexpr EscritorSafra(std::string_view nome, const Membro& membro)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, {kCnab400, "o Banco Safra"}), m_membro(membro) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        LayoutEscrito l{"CNAB 400", {}};
        l.linha(Papel::Header, m_membro.header).linha(Papel::Detalhe, m_membro.detalhe);
        if (m_membro.abatimentoProprio) l.linha(Papel::Complemento, kAbatimento);
        l.linha(Papel::Trailer, m_membro.trailer);
        l.nossoNumero.push_back(kNossoNumero);
        return {l};
    }

protected:
    // Every record carries the remittance number in three positions: a larger number is refused
    // before the file is created, never cut.
    void valida(const TF_ArquivoRemessaDetalhe&, RowSource& dados) const override {
        const Linha l(dados);
        const std::string_view numero = texto::Apara(l[Col::NUMERO_REMESSA]);
        std::string_view digitos = numero;
        while (digitos.size() > 1 && digitos.front() == '0') digitos.remove_prefix(1);
        if (texto::comprimento(digitos) > 3)
            throw ErroLayout("O número da remessa " + std::string(numero) +
                             " não cabe nas 3 posições que o Banco Safra reserva para ele (posições 392-394 de "
                             "cada registro); o arquivo não foi gerado.");
    }

    void geraRegistros(Geracao& g) const override {
        const Membro& m = m_membro;
        const bool contador = m.abatimentoProprio;
        g.grava(m.header, g.primeira(), contador ? g.proximaLinha() : "1");
        do {
            const Linha& l = g.linha();
            g.grava(m.detalhe, l, contador ? g.proximaLinha() : l[Col::SEQUENCIAL_LINHA]);
            if (m.abatimentoProprio && abatimentoEmRegistroProprio(l)) g.grava(kAbatimento, l, g.proximaLinha());
        } while (g.dados().next());
        g.grava(m.trailer, g.primeira(), contador ? g.proximaLinha() : g.primeira()[Col::TOTAL_LINHAS]);
    }

private:
    const Membro& m_membro;
};

inline constexpr Membro kSafra{kHeader, kDetalhe, kTrailer};
inline constexpr Membro kSafraV1{kHeader, kDetalheV1, kTrailer};
inline constexpr Membro kSafraV2{kHeader, kDetalheV2, kTrailer, true};
inline constexpr Membro kSafraV3{kHeader, kDetalheV3, kTrailer, true};

}  // namespace quelvora::cnab::cnab400::safra

namespace quelvora::cnab::exportados {
namespace {
using cnab400::safra::EscritorSafra;
namespace sa = cnab400::safra;
const EscritorSafra kSafraW{"ex_gera_remessa_cobranca_safra", sa::kSafra};
const EscritorSafra kSafraV1W{"ex_gera_remessa_cobranca_safrav1", sa::kSafraV1};
const EscritorSafra kSafraV2W{"ex_gera_remessa_cobranca_safrav2", sa::kSafraV2};
const EscritorSafra kSafraV3W{"ex_gera_remessa_cobranca_safrav3", sa::kSafraV3};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_safra = kSafraW;
const Escritor& ex_gera_remessa_cobranca_safrav1 = kSafraV1W;
const Escritor& ex_gera_remessa_cobranca_safrav2 = kSafraV2W;
const Escritor& ex_gera_remessa_cobranca_safrav3 = kSafraV3W;
}  // namespace quelvora::cnab::exportados

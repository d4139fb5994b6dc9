// The ERP's remittance and collection routines on the PostgreSQL stand-in, as PL/pgSQL functions
// named "schema.package__routine": the banks' nosso número with its check digit, the beneficiary
// code and the remittance date in each bank's form (ZORFA_FIN.PKG_REMESSA), releasing instructions
// from a remittance, and the title values the title query reads (abatement to send, whether an
// instruction was already sent, instalment). They give what the embedded database's routines give
// (rotinas_remessa.cpp, rotinas_cobranca.cpp, text/digitos.cpp), so both back ends write the same files.
#include "erp/postgresql_rotinas.hpp"

namespace quelvora::erp {
namespace {

constexpr std::string_view kRotinas[] = {
    // The digits of a text, zero-filled on the left to a width (never cut).
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.QV_ZEROS(p text, largura integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.lpad(d, GREATEST(largura, pg_catalog.length(d)), '0')
    FROM (SELECT pg_catalog.regexp_replace(COALESCE(p, ''), '[^0-9]', '', 'g') AS d) x $$)sql",
    // Sum of the digits times the weights, the weights cycling from the rightmost digit.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.QV_SOMA_PESOS(d text, pesos integer[]) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE soma integer := 0; n integer := pg_catalog.length(d); k integer := 0;
BEGIN
  FOR i IN REVERSE n..1 LOOP
    soma := soma + (pg_catalog.ascii(pg_catalog.substr(d, i, 1)) - 48) * pesos[k % pg_catalog.array_length(pesos, 1) + 1];
    k := k + 1;
  END LOOP;
  RETURN soma;
END $$)sql",
    // Modulo 10 with weights 2, 1 from the right and the products' digits summed.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.QV_MODULO10(d text) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE soma integer := 0; dois boolean := true; p integer;
BEGIN
  FOR i IN REVERSE pg_catalog.length(d)..1 LOOP
    p := (pg_catalog.ascii(pg_catalog.substr(d, i, 1)) - 48) * CASE WHEN dois THEN 2 ELSE 1 END;
    soma := soma + p / 10 + p % 10;
    dois := NOT dois;
  END LOOP;
  RETURN (10 - soma % 10) % 10;
END $$)sql",
    // Modulo 11 with weights 2..9 from the right; 11 - remainder, 0 when that is 10 or 11.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.QV_MODULO11(d text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN 11 - s % 11 >= 10 THEN 0 ELSE 11 - s % 11 END
    FROM (SELECT ZORFA_FIN.QV_SOMA_PESOS(d, ARRAY[2, 3, 4, 5, 6, 7, 8, 9]) AS s) x $$)sql",
    // Bradesco: modulo 11, base 7, over the wallet (2) and the number (11); remainder 1 gives "P".
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_BRADESCO(p_carteira text, p_numero text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n text; r integer;
BEGIN
  IF p_numero IS NULL THEN RETURN NULL; END IF;
  n := ZORFA_FIN.QV_ZEROS(p_numero, 11);
  r := ZORFA_FIN.QV_SOMA_PESOS(ZORFA_FIN.QV_ZEROS(p_carteira, 2) || n, ARRAY[2, 3, 4, 5, 6, 7]) % 11;
  RETURN n || CASE r WHEN 0 THEN '0' WHEN 1 THEN 'P' ELSE (11 - r)::text END;
END $$)sql",
    // Itaú: modulo 10 over agency (4), account (5), wallet (3) and number (8); some wallets take the
    // wallet and the number only.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_ITAU(p_agencia text, p_conta text,
    p_carteira text, p_numero text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE c text := ZORFA_FIN.QV_ZEROS(p_carteira, 3); n text := ZORFA_FIN.QV_ZEROS(p_numero, 8);
BEGIN
  IF p_numero IS NULL THEN RETURN NULL; END IF;
  RETURN n || ZORFA_FIN.QV_MODULO10(CASE WHEN c IN ('112', '126', '131', '146', '150', '168') THEN c || n
      ELSE ZORFA_FIN.QV_ZEROS(p_agencia, 4) || ZORFA_FIN.QV_ZEROS(p_conta, 5) || c || n END)::text;
END $$)sql",
    // Banco do Brasil: 7-digit agreements number 17 digits without a check digit; 4- and 6-digit
    // agreements 11 digits with a modulo 11 digit, weights 9..2 from the right ("X" for 10).
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_BRASIL(p_numero text, p_convenio numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t integer := COALESCE(trunc(p_convenio), 0); n text; r integer;
BEGIN
  IF p_numero IS NULL THEN RETURN NULL; END IF;
  IF t = 7 THEN RETURN ZORFA_FIN.QV_ZEROS(p_numero, 17); END IF;
  n := ZORFA_FIN.QV_ZEROS(p_numero, CASE WHEN t IN (4, 6) THEN 11 ELSE 17 END);
  r := ZORFA_FIN.QV_SOMA_PESOS(n, ARRAY[9, 8, 7, 6, 5, 4, 3, 2]) % 11;
  RETURN n || CASE WHEN r = 10 THEN 'X' ELSE r::text END;
END $$)sql",
    // Caixa SIGCB: the 15-digit sequence and its modulo 11 digit over the 2-digit modality and the
    // sequence; a number of 17 digits brings its own modality, a shorter one takes the wallet's.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_BANCO_CEF(p_carteira text, p_numero text,
    p_cobrebemx numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE prefixo text := pg_catalog.regexp_replace(COALESCE(p_carteira, ''), '[^0-9]', '', 'g');
        d text := pg_catalog.regexp_replace(COALESCE(p_numero, ''), '[^0-9]', '', 'g'); n text;
BEGIN
  IF p_numero IS NULL THEN RETURN NULL; END IF;
  IF pg_catalog.length(d) = 17 THEN
    prefixo := pg_catalog.substr(d, 1, 2);
    d := pg_catalog.substr(d, 3);
  ELSE
    IF pg_catalog.length(prefixo) = 1 THEN prefixo := prefixo || '4'; END IF;
    IF prefixo = '' THEN prefixo := '14'; END IF;
    prefixo := ZORFA_FIN.QV_ZEROS(prefixo, 2);
  END IF;
  n := ZORFA_FIN.QV_ZEROS(d, 15);
  RETURN n || ZORFA_FIN.QV_MODULO11(prefixo || n)::text;
END $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_SANTANDER(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero IS NOT NULL THEN n || ZORFA_FIN.QV_MODULO11(n)::text END
    FROM (SELECT ZORFA_FIN.QV_ZEROS(p_numero, 12) AS n) x $$)sql",
    // Sicredi: the number (8) with a modulo 11 digit over agency (4), post (2), beneficiary (5), number.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_SICREDI(p_agencia text, p_posto text,
    p_cedente text, p_numero text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero IS NOT NULL THEN n || ZORFA_FIN.QV_MODULO11(ZORFA_FIN.QV_ZEROS(p_agencia, 4) ||
             ZORFA_FIN.QV_ZEROS(p_posto, 2) || ZORFA_FIN.QV_ZEROS(p_cedente, 5) || n)::text END
    FROM (SELECT ZORFA_FIN.QV_ZEROS(p_numero, 8) AS n) x $$)sql",
    // Sicoob: weights 3, 1, 9, 7 from the left over cooperative (4), client (10) and number (7).
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_SICOOB(p_agencia text, p_cliente text,
    p_numero text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n text := ZORFA_FIN.QV_ZEROS(p_numero, 7); base text; soma integer := 0; pesos integer[] := ARRAY[3, 1, 9, 7];
        r integer;
BEGIN
  IF p_numero IS NULL THEN RETURN NULL; END IF;
  base := ZORFA_FIN.QV_ZEROS(p_agencia, 4) || ZORFA_FIN.QV_ZEROS(p_cliente, 10) || n;
  FOR i IN 1..pg_catalog.length(base) LOOP
    soma := soma + (pg_catalog.ascii(pg_catalog.substr(base, i, 1)) - 48) * pesos[(i - 1) % 4 + 1];
  END LOOP;
  r := soma % 11;
  RETURN n || CASE WHEN r <= 1 THEN 0 ELSE 11 - r END::text;
END $$)sql",
    // Safra: modulo 11 over the 8-digit number; remainder 0 gives 1, remainder 1 gives 0.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_SAFRA(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero IS NOT NULL THEN n || CASE r WHEN 0 THEN 1 WHEN 1 THEN 0 ELSE 11 - r END::text END
    FROM (SELECT n, ZORFA_FIN.QV_SOMA_PESOS(n, ARRAY[2, 3, 4, 5, 6, 7, 8, 9]) % 11 AS r
            FROM (SELECT ZORFA_FIN.QV_ZEROS(p_numero, 8) AS n) y) x $$)sql",
    // Banks without a published rule here: the digits of the number and a modulo 11 digit.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.QV_NOSSO_NUMERO_GENERICO(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero IS NOT NULL THEN n || ZORFA_FIN.QV_MODULO11(n)::text END
    FROM (SELECT ZORFA_FIN.QV_ZEROS(p_numero, 1) AS n) x $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_HSBC(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ZORFA_FIN.QV_NOSSO_NUMERO_GENERICO(p_numero) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_UNIBANCO(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ZORFA_FIN.QV_NOSSO_NUMERO_GENERICO(p_numero) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_CITIBANK(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ZORFA_FIN.QV_NOSSO_NUMERO_GENERICO(p_numero) $$)sql",
    // BIC and Rural: the number with a modulo 11 digit over the agency (or company) and the number.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.QV_NOSSO_NUMERO_COM_AGENCIA(p_agencia text, p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero IS NOT NULL THEN n || ZORFA_FIN.QV_MODULO11(
             pg_catalog.regexp_replace(COALESCE(p_agencia, ''), '[^0-9]', '', 'g') || n)::text END
    FROM (SELECT ZORFA_FIN.QV_ZEROS(p_numero, 1) AS n) x $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_BICBANCO(p_agencia text, p_numero text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ZORFA_FIN.QV_NOSSO_NUMERO_COM_AGENCIA(p_agencia, p_numero) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_RURAL(p_empresa text, p_numero text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ZORFA_FIN.QV_NOSSO_NUMERO_COM_AGENCIA(p_empresa, p_numero) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__NUMERO_TITULO_KOBOLD(p_numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_numero IS NOT NULL THEN ZORFA_FIN.QV_MODULO11(
             pg_catalog.regexp_replace(p_numero, '[^0-9]', '', 'g'))::text END $$)sql",
    // The beneficiary code in the bank's form: Sicredi 5 digits; Caixa 6 digits and the digit; Banco
    // do Brasil the agreement's digits; others the code followed by its digit.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__FORMATA_CODIGO_CEDENTE(p_banco numeric, p_codigo text,
    p_digito text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_codigo IS NULL THEN NULL
              WHEN p_banco = 748 THEN ZORFA_FIN.QV_ZEROS(p_codigo, 5)
              WHEN p_banco = 104 THEN ZORFA_FIN.QV_ZEROS(p_codigo, 6) || ZORFA_FIN.QV_ZEROS(p_digito, 0)
              WHEN p_banco = 1 THEN ZORFA_FIN.QV_ZEROS(p_codigo, 0)
              ELSE ZORFA_FIN.QV_ZEROS(p_codigo, 0) || ZORFA_FIN.QV_ZEROS(p_digito, 0) END $$)sql",
    // The remittance date as the bank writes it in its header: DDMMYY, YYYYMMDD for Sicredi.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__FORMATA_DATA_REMESSA(p_banco numeric, p_data timestamp)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.to_char(p_data, CASE WHEN p_banco = 748 THEN 'YYYYMMDD' ELSE 'DDMMYY' END) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_REMESSA__VALOR_ESTORNO_PARCIAL(p_titulo numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT 0::numeric $$)sql",
    // Without an argument the instructions listed under key 0 of the session's key set leave their
    // remittance; with one, every instruction of that remittance does.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_INSTRUCAO_TITULO__REMOVE_INSTRUCAO_REMESSA() RETURNS void
LANGUAGE sql AS $$
  UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL
   WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT NUMERO FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 0) $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PKG_INSTRUCAO_TITULO__REMOVE_INSTRUCAO_REMESSA(p_remessa numeric)
RETURNS void LANGUAGE sql AS $$
  UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL WHERE SEQUENCIAL_REMESSA = p_remessa $$)sql",
    // The abatement an instruction sends: its complement read as an amount when the instruction's
    // kind changes the abatement (CAMPO_MODIFICACAO "A"), else 0.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.VALOR_ABATIMENTO_REMESSA(p_remessa numeric, p_titulo numeric,
    p_instrucao numeric, p_codigo numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE complemento text; numero text;
BEGIN
  IF p_codigo IS NULL OR NOT EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_COBRANCA
      WHERE CODIGO_INSTRUCAO_COBRANCA = p_codigo AND CAMPO_MODIFICACAO = 'A') THEN
    RETURN 0;
  END IF;
  SELECT I.COMPLEMENTO INTO complemento FROM ZORFA_FIN.INSTRUCAO_TITULO I
   WHERE I.SEQUENCIAL_INSTRUCAO_RECEBER = p_instrucao;
  IF complemento IS NULL THEN RETURN 0; END IF;
  numero := substring(pg_catalog.replace(complemento, ',', '.')
                                 FROM '^\s*([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)');
  IF numero IS NULL THEN
    RAISE EXCEPTION 'ORA-01722: número inválido no complemento da instrução';
  END IF;
  RETURN numero::numeric;
END $$)sql",
    // The number of the title's instructions of that code already sent in another remittance.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.POSSUE_INSTRUCAO_REMESSA(p_remessa numeric, p_titulo numeric,
    p_codigo numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COUNT(*)::numeric FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.REMESSA R
      ON R.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA
   WHERE I.SEQUENCIAL_TITULO_RECEBER = p_titulo AND I.CODIGO_INSTRUCAO_COBRANCA = p_codigo
     AND I.SEQUENCIAL_REMESSA <> p_remessa AND R.DATA_ENVIO IS NOT NULL $$)sql",
    // 0 when the title has, in the remittance, an instruction that is not an abatement; else 1.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.APENAS_INSTRUCAO_ABATIMENTO(p_remessa numeric, p_titulo numeric,
    p_codigo numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.INSTRUCAO_COBRANCA IC
                 ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
               WHERE I.SEQUENCIAL_REMESSA = p_remessa AND I.SEQUENCIAL_TITULO_RECEBER = p_titulo
                 AND COALESCE(IC.CAMPO_MODIFICACAO, ' ') <> 'A') THEN 0 ELSE 1 END::numeric $$)sql",
    // The instalment: the number after the last "/" of the title's number, 1 when it has none.
    R"sql(CREATE OR REPLACE FUNCTION ZORFA_FIN.PARCELA(p_titulo numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN fim ~ '^[0-9]{1,8}$' THEN fim::numeric ELSE 1 END
    FROM (SELECT COALESCE(substring(NUMERO_TITULO FROM '/([^/]*)$'), '') AS fim
            FROM ZORFA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = p_titulo) x $$)sql",
    // The session's national settings read numbers with a decimal comma (as the ERP sets them):
    // TO_NUMBER('15,00') is 15.
    R"sql(CREATE OR REPLACE FUNCTION public.to_number(p text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := pg_catalog.btrim(pg_catalog.replace(p, ',', '.'));
BEGIN
  IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
  RETURN t::numeric;
EXCEPTION WHEN invalid_text_representation THEN
  RAISE EXCEPTION 'ORA-01722: número inválido';
END $$)sql",
    // Oracle reads a text as a number where arithmetic needs one, and a number as a text where a
    // date conversion needs one: TO_DATE(TO_CHAR(d, 'J') + 1, 'J') is the day after d.
    R"sql(CREATE OR REPLACE FUNCTION public.qv_texto_mais(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS
$$ SELECT public.to_number(a) + b $$)sql",
    R"sql(DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                  WHERE n.nspname = 'public' AND o.oprname = '+' AND o.oprleft = 'text'::regtype
                    AND o.oprright = 'numeric'::regtype) THEN
    CREATE OPERATOR public.+ (LEFTARG = text, RIGHTARG = numeric, FUNCTION = public.qv_texto_mais);
  END IF;
END $$)sql",
    R"sql(CREATE OR REPLACE FUNCTION public.to_date(p numeric, formato text) RETURNS timestamp LANGUAGE sql IMMUTABLE AS
$$ SELECT oracle.to_date(p::text, formato) $$)sql",
    // ... and the length or the padding of a number is that of its text.
    R"sql(CREATE OR REPLACE FUNCTION public.length(p numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS
$$ SELECT pg_catalog.length(p::text) $$)sql",
    // Oracle has no empty text: NVL('', 'x') is 'x', and NVL(TRIM('   '), x) is x. Texts written
    // as literals are texts here too.
    R"sql(CREATE OR REPLACE FUNCTION public.nvl(p text, padrao text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT COALESCE(NULLIF(p, ''), padrao) $$)sql",
};

}  // namespace

std::span<const std::string_view> rotinasCobrancaPostgresql() { return kRotinas; }

}  // namespace quelvora::erp

-- Indexes for the service-order editor's pick lists. Every statement is safe to run again.

-- The customer searches match a text anywhere in name, nickname, trade name or documents
-- and list in name order: with the code second and every searched column in the index,
-- a page of the list is read in order from the index alone, never from the wide rows.
CREATE INDEX IF NOT EXISTS idx_cadcliente_busca ON cadcliente (cliente, codcli, apelido, fantasia, cpf, cnpj);

-- The counter's order list. Every statement is safe to run again.

-- The list is the newest orders that match the text, the filter and the brand. Walked
-- backwards by date, this index answers every condition of the search on its own (the
-- order number is in every entry): a common text or filter stops after the first page of
-- matches, and a rare one reads this index instead of the whole table.
CREATE INDEX IF NOT EXISTS idx_pedido_lista ON pedido
    (dtpedido, status, tipopedido, osgarantia, TipoOS, dtfatura, codmarca, codcli, placa, modelo, Marca, numchassi);
-- Bonuses, budgets and warranty orders are a few in a hundred: these give their newest
-- first without stepping over all the others.
CREATE INDEX IF NOT EXISTS idx_pedido_tipopedido_dtpedido ON pedido (tipopedido, dtpedido);
CREATE INDEX IF NOT EXISTS idx_pedido_osgarantia_dtpedido ON pedido (osgarantia, dtpedido);

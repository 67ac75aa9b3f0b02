-- The yard monitor reads the open internal orders of five stages every 30 seconds on every
-- monitor. Every column its conditions, its order and its customer join read is here, so the
-- orders it shows and its count per stage come from this index alone.
CREATE INDEX IF NOT EXISTS idx_pedido_patio ON pedido (tipopedido, status, dtfatura, TipoOS, dtpedido, Sequencia, codcli);

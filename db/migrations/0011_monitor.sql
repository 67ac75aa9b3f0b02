-- The yard monitor reads the open internal orders of five stages every 30 seconds on every
-- monitor: the type, the stage and the missing invoice date pick them from the index alone.
CREATE INDEX IF NOT EXISTS idx_pedido_tipopedido_status_dtfatura ON pedido (tipopedido, status, dtfatura);

-- Indexes for the vehicle history lookups. Every statement is safe to run again.

-- The vehicles list groups the orders by plate, model and brand in plate order: read from
-- this index (the order number is in every entry) the groups come in order and a page
-- stops the scan, without touching the wide rows.
CREATE INDEX IF NOT EXISTS idx_pedido_veiculo ON pedido (placa, modelo, marca);

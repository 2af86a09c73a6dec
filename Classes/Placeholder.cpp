// The game library gets its first sources with the foundation.

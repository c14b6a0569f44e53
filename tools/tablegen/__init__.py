"""Generator of the program's dictionary tables (see data/README.md)."""

// Areas and staff assignment, repair reference data.

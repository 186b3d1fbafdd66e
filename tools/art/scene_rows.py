def rows(L, theme, s):
    pass

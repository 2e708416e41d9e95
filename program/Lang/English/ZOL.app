; The English language library. Its tables lie beside this file, in UTF-8.

[Library]
StringTable=strings.tsv
MenuTable=menus.tsv
LanguageTable=languages.tsv

; What to say when a table fails to load.
[Errors]
MenuTable=The table of menu texts could not be read.
StringTable=The table of texts could not be read.

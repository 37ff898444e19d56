#!/bin/sh
# The widget folders include only downward: the shared dialogs no page and not
# the shell, a page neither the shell nor another page (the partner page's
# templates reuse the settings page's template fields). The link checks catch
# a call that reaches upward; this catches what a header alone would bring.
# Run in src/.
fail=0
check() { # folder, pattern of the folders it may not include
    if grep -rnE "#include \"($2)/" "$1"; then
        echo "$1 includes upward ($2)" >&2
        fail=1
    fi
}
check dialogs 'ui|workflow|registers|partners|settings'
check workflow 'ui|registers|partners|settings'
check registers 'ui|workflow|partners|settings'
check partners 'ui|workflow|registers'
check settings 'ui|workflow|registers|partners'
exit $fail

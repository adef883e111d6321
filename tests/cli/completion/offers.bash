# bash offers.bash COMPLETION "LINE": what the completion offers at the end of
# LINE, one a line, the words split as readline splits them.
source /usr/share/bash-completion/bash_completion
source "$1"
line="$2"
COMP_LINE="$line"
COMP_POINT=${#line}
spaced="${line//=/ = }"
read -r -a COMP_WORDS <<<"${spaced//:/ : }"
[[ "$line" == *" " || "$line" == *"=" || "$line" == *":" ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_inveditor_cli
printf '%s\n' "${COMPREPLY[@]}"

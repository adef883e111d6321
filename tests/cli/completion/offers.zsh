# zsh -f offers.zsh FUNCTION_FOLDER "LINE": what an interactive zsh, in a
# terminal of its own, offers when Tab is pressed at the end of LINE; the
# completion is found in FUNCTION_FOLDER as compinit finds it.
zmodload zsh/zpty zsh/datetime
zpty shell zsh -f -i

# Reads what the shell writes until a line holds `mark` (or 20 s pass).
out=""
read_until() {
  local line
  local -F deadline=$((EPOCHREALTIME + 20))
  while ((EPOCHREALTIME < deadline)); do
    if zpty -r -t shell line; then
      out+="$line"
      [[ "$line" == *"$1"* ]] && return 0
    else
      sleep 0.02
    fi
  done
  return 1
}

zpty -w shell "PROMPT='>'; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
# Every match that a completion adds is printed between two marks.
zpty -w shell 'compadd() { local -a m; builtin compadd -O m "$@"; (( $#m )) && print -rl -- "<<""<" "${m[@]}" ">>"">"; builtin compadd "$@"; }'
# Typed before the shell reads the line, a key would be dropped.
zpty -w shell 'print -r -- "=rea""dy="'
read_until "=ready="
out=""
zpty -w -n shell "$2"$'\t'
read_until ">>>"
zpty -d shell
print -r -- "$out" | tr -d '\r' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' |
  sed -n '/<<<$/,/^>>>/p' | sed '1d;$d' | sort -u

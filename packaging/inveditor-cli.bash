# bash completion for inveditor-cli: the commands, each command's options,
# folders after --game, saves (*.sav) and backups (*.bak) for file arguments,
# loadouts (*.json) for import, definitions files (*.txt) for remap.

_inveditor_cli() {
    local cur prev words cword
    _init_completion -s || return

    case "$prev" in
        --game)
            _filedir -d
            return
            ;;
        -o | --output)
            _filedir json
            return
            ;;
        --from | --modifiers-from)
            _filedir txt
            return
            ;;
        --find | --slots)
            return
            ;;
        --sort)
            COMPREPLY=($(compgen -W "module price weight armor damage length speed" -- "$cur"))
            return
            ;;
    esac
    [[ "$cur" == --game=* || "$cur" == --find=* || "$cur" == --type=* || "$cur" == --sort=* || "$cur" == --for=* ||
        "$cur" == --output=* || "$cur" == --slots=* || "$cur" == --from=* ||
        "$cur" == --modifiers-from=* ]] && return

    local commands="show items modifiers set restore backups check export import remap diff"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            show | items | modifiers | set | restore | backups | check | export | import | remap | diff)
                command="${words[i]}"
                break
                ;;
            --game | --find | --type | --sort | --for | -o | --output | --slots | --from | --modifiers-from)
                ((i++))
                ;;
        esac
    done

    if [[ "$cur" == -* ]]; then
        local options
        case "$command" in
            "") options="--game --help --version $commands" ;;
            show) options="--game --json --help" ;;
            items) options="--game --find --type --sort --json --help" ;;
            modifiers) options="--game --find --for --json --help" ;;
            set) options="--game --dry-run --no-backup --help" ;;
            restore) options="--game --help" ;;
            backups | check | diff) options="--game --json --help" ;;
            export) options="--game -o --output --skip-unknown --help" ;;
            import) options="--game --slots --dry-run --no-backup --help" ;;
            remap) options="--game --from --modifiers-from --empty-missing --dry-run --no-backup --help" ;;
        esac
        COMPREPLY=($(compgen -W "$options --" -- "$cur"))
        return
    fi

    if [[ -z "$command" ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return
    fi
    case "$command" in
        restore | diff) _filedir '@(sav|bak)' ;;
        set) [[ "$cur" == *=* ]] || _filedir sav ;;
        import) _filedir '@(sav|json)' ;;
        *) _filedir sav ;;
    esac
}
complete -F _inveditor_cli inveditor-cli
